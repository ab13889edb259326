import type { ComponentType } from "react";
import { Outlet } from "react-router";
import { useRealtimeUpdates } from "@/core/realtime/useRealtimeUpdates";
import { FrameNotices } from "./FrameNotices";
import { useReadyInvitations } from "./readyInvitations";
import { SideBar } from "./SideBar";
import { mainContentId, SkipToContent } from "./SkipToContent";

/**
 * The signed-in frame: side bar and the active page. The real-time updates, the ready-invitation count,
 * the meeting banner, the surface bridge, the command centre and the import host mount here as their
 * areas arrive (`parts`, handed in by the program's assembly); the ready-invitation count is the one
 * its part publishes.
 */
export function MainLayout({ parts = [] }: { parts?: readonly ComponentType[] }) {
  useRealtimeUpdates();
  const readyInvitations = useReadyInvitations();
  return (
    <div className="flex h-screen min-h-0">
      <SkipToContent />
      {parts.map((Part, index) => (
        <Part key={index} />
      ))}
      <SideBar readyInvitations={readyInvitations} />
      <div id={mainContentId} tabIndex={-1} className="flex min-w-0 flex-1 flex-col outline-none">
        <FrameNotices />
        <Outlet />
      </div>
    </div>
  );
}

// The main window's side of the desktop surfaces: keeps the host's widget windows equal to the stored
// widgets and hands each its settings, tells the other windows when events change, and opens the routes
// they ask for.
import { useCallback, useEffect, useMemo, useRef } from "react";
import { isDesktopHost } from "@/core/host";
import { selectUser, selectWidgets, useAppSelector, type Widget } from "@/core/store";
import { useEventsChangedBroadcast, useHostEvent } from "@/surfaces/events/eventsChanged";
import { sendWidgetConfig, surfaceEvents, syncWidgetWindows } from "@/surfaces/events/surfaceEvents";
import { useSurfaceNavigateReceiver } from "@/surfaces/events/useSurfaceNavigateReceiver";
import { effectiveWidgets, widgetWindowOf } from "./effectiveWidgets";

/** The effective list once the signed-in user's record has loaded; null until then. */
function useEffectiveWidgets(): Widget[] | null {
  const userLoaded = useAppSelector(selectUser) !== null;
  const { enabled, widgets } = useAppSelector(selectWidgets);
  const list = useMemo(() => effectiveWidgets(enabled, widgets), [enabled, widgets]);
  // A new array of equal records changes nothing for the host.
  const text = JSON.stringify(list);
  // eslint-disable-next-line react-hooks/exhaustive-deps -- keyed by content on purpose
  const stable = useMemo(() => list, [text]);
  return userLoaded ? stable : null;
}

async function syncAndConfigure(list: readonly Widget[]): Promise<void> {
  const synced = await syncWidgetWindows(list.map(widgetWindowOf));
  if (synced.kind === "error") {
    console.error("Widget windows failed", synced.error);
    return;
  }
  if (synced.kind === "skipped") return;
  const sent = await Promise.all(list.map(sendWidgetConfig));
  const failed = sent.find((result) => result.kind === "error");
  if (failed?.kind === "error") console.error("Widget windows failed", failed.error);
}

function useWidgetWindows(): void {
  const list = useEffectiveWidgets();
  const current = useRef<Widget[] | null>(null);
  useEffect(() => {
    current.current = list;
    if (list && isDesktopHost()) void syncAndConfigure(list);
  }, [list]);
  // Leaving the signed-in frame closes every widget window.
  useEffect(() => () => void syncWidgetWindows([]), []);

  const resend = useCallback((payload: unknown) => {
    const id = (payload as { id?: unknown } | null)?.id;
    const widget = current.current?.find((w) => w.id === id);
    if (widget) void sendWidgetConfig(widget);
  }, []);
  useHostEvent(surfaceEvents.widgetReady, resend);
}

export function SurfaceBridge() {
  useWidgetWindows();
  useEventsChangedBroadcast();
  useSurfaceNavigateReceiver();
  return null;
}

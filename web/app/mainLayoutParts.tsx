import type { ComponentType } from "react";
import { AvailabilityDialog } from "@/availability/ui";
import { InvitationBadge } from "@/invitations/ui";
import { MeetingBanner, SurfaceBridge } from "@/surfaces/ui";

/**
 * The areas' components that live as long as the signed-in main frame (bridges, banners, hosts). An area
 * that lands adds one line; they render nothing in the page flow of their own accord.
 */
export const mainLayoutParts: readonly ComponentType[] = [
  SurfaceBridge,
  InvitationBadge,
  AvailabilityDialog,
  MeetingBanner,
];

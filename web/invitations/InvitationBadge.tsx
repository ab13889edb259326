import { useEffect } from "react";
import { publishReadyInvitations } from "@/core/shell";
import { useInvitationBadge } from "./useInvitationBadge";

/** Hands the ready-invitation count to the side bar while the signed-in frame lives; shows nothing itself. */
export function InvitationBadge() {
  const count = useInvitationBadge();
  useEffect(() => publishReadyInvitations(count), [count]);
  useEffect(() => () => publishReadyInvitations(0), []);
  return null;
}

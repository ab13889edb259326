import { useInvitationsQuery } from "./api";
import { countReadyInvitations } from "./records";

/** How often the side bar's count asks for the polls again; focusing the window asks too. */
export const invitationPollingMs = 300_000;

/** The count of open polls ready to confirm. */
export function useInvitationBadge(): number {
  const invitations = useInvitationsQuery(undefined, {
    pollingInterval: invitationPollingMs,
    refetchOnFocus: true,
  });
  return countReadyInvitations(invitations.data ?? []);
}

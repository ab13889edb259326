// The poll's guests, typed as free text the way the event form reads them.

import { parseGuestEmails } from "@/calendar";
import { invitationLimits } from "./options";

export interface InvitationGuests {
  guests: { email: string }[];
  invalid: string[];
  tooMany: boolean;
}

/** Unique addresses (a guest listed twice counts once), the invalid tokens, and whether over 20. */
export function parseInvitationGuests(text: string): InvitationGuests {
  const { emails, invalid } = parseGuestEmails(text);
  return {
    guests: emails.map((email) => ({ email })),
    invalid,
    tooMany: emails.length > invitationLimits.maxGuests,
  };
}

// When the poll form may send, and what it sends.

import type { CreateInvitationBody } from "./api";
import type { InvitationGuests } from "./guests";
import { validateInvitationOptions } from "./options";

export interface SendConditions {
  linkId: number | null;
  options: readonly string[];
  guests: InvitationGuests;
  now: Date;
}

/** A link, valid times, at least one guest and at most 20, and no invalid address (the typed one too). */
export function canSendInvitation({ linkId, options, guests, now }: SendConditions): boolean {
  return (
    linkId !== null &&
    validateInvitationOptions(options, now) === null &&
    guests.guests.length > 0 &&
    guests.invalid.length === 0 &&
    !guests.tooMany
  );
}

export function createInvitationBody(input: {
  linkId: number;
  senderId: number | null;
  guests: InvitationGuests;
  options: readonly string[];
  title: string;
  message: string;
}): CreateInvitationBody {
  return {
    booking_link_id: input.linkId,
    calendar_account_id: input.senderId,
    guests: input.guests.guests,
    message: input.message.trim() || null,
    options: [...input.options],
    title: input.title.trim() || null,
  };
}

// Whether to offer telling an event's guests about a change, and what the request then carries.

import type { GuestNotice } from "@/calendar/api/types";
import type { EventDetailsRecord } from "@/calendar/model/records";

/** The longest message to the guests. */
export const noticeMessageLimit = 1000;

/** The user organises the event and it has at least one guest. */
export function hasGuestsToNotify(details: EventDetailsRecord | null | undefined): boolean {
  return !!details && details.my_response === null && details.attendees.length > 0;
}

export function buildGuestNotice(hasGuests: boolean, notify: boolean, message: string): GuestNotice {
  if (!hasGuests) return {};
  const trimmed = message.trim();
  if (notify && trimmed !== "") return { notify_guests: true, message: trimmed };
  return { notify_guests: notify };
}

/** "Tue 3, 4:30 PM": short weekday, day, hour and two-digit minute in `language`. */
export function formatNoticeWhen(date: Date, language: string): string {
  return new Intl.DateTimeFormat(language, {
    weekday: "short",
    day: "numeric",
    hour: "numeric",
    minute: "2-digit",
  }).format(date);
}

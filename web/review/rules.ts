// The review's window and what it offers for each event.

import { isReadOnlyProvider, type CalendarEvent } from "@/calendar";
import { addDays, startOfDay, toApiTime, zoneNow } from "@/core/time";
import type { DuplicatePair } from "./api";

/** Days the review covers, today included. */
export const reviewDays = 7;

/** Today at 00:00 of the display zone to the same time seven calendar days later, as API instants. */
export function nextSevenDaysRange(base: Date = zoneNow()): { start: string; end: string } {
  const start = startOfDay(base);
  return { start: toApiTime(start), end: toApiTime(addDays(start, reviewDays)) };
}

/** Only a guest can decline, and only where the provider takes the answer. */
export function canDeclineFromReview(event: Pick<CalendarEvent, "is_organizer" | "account">): boolean {
  return event.is_organizer !== true && !isReadOnlyProvider(event.account.provider);
}

/** The pair with the copy the service proposes to keep first. */
export function orderedPair({ events, keep_id }: DuplicatePair): [CalendarEvent, CalendarEvent] {
  const [a, b] = events;
  return b.id === keep_id && a.id !== keep_id ? [b, a] : [a, b];
}

// What search sends and shows: the settled, trimmed query and each result's date line.

import { eventWallClockRange, type CalendarEvent } from "@/calendar";
import { formatDate, formatTime } from "@/core/time/format";

type Translate = (key: string, options?: Record<string, unknown>) => string;

/** Pause after the last keystroke before the text becomes the query. */
export const searchSettleMs = 250;
/** Shorter queries are not sent. */
export const searchMinLength = 2;

/** The query a text stands for: trimmed, and empty when too short to send. */
export function searchQueryOf(text: string): string {
  const query = text.trim();
  return query.length >= searchMinLength ? query : "";
}

/** The results from the soonest start on, each day's all-day events first; the service's order breaks ties. */
export function inDateOrder(events: readonly CalendarEvent[]): CalendarEvent[] {
  const start = (event: CalendarEvent) => eventWallClockRange(event).start.getTime();
  return events
    .map((event, index) => ({ event, index, at: start(event) }))
    .sort((a, b) => a.at - b.at || Number(b.event.all_day) - Number(a.event.all_day) || a.index - b.index)
    .map(({ event }) => event);
}

/**
 * "Tue, Mar 3, 2026 · 10:00 AM · Room 4B · ana@example.com"; an all-day event's date is its own calendar
 * date. The account tells apart the same meeting found in two calendars.
 */
export function searchResultLine(event: CalendarEvent, t: Translate): string {
  const day = formatDate(eventWallClockRange(event).start, {
    weekday: "short",
    day: "numeric",
    month: "short",
    year: "numeric",
  });
  const when = event.all_day ? t("calendars.allDay") : formatTime(event.starts_at);
  return [day, when, event.location, event.account.email].filter(Boolean).join(" · ");
}

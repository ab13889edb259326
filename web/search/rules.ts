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

/** "Tue, Mar 3, 2026 · 10:00 AM · Room 4B"; an all-day event's date is its own calendar date. */
export function searchResultLine(event: CalendarEvent, t: Translate): string {
  const day = formatDate(eventWallClockRange(event).start, {
    weekday: "short",
    day: "numeric",
    month: "short",
    year: "numeric",
  });
  const when = event.all_day ? t("calendars.allDay") : formatTime(event.starts_at);
  return [day, when, event.location].filter(Boolean).join(" · ");
}

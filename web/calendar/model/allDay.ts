// One rule for all-day dates: an all-day value is a calendar date (its first ten characters). It is never
// passed through a time zone, so the event shows on its own day on either side of UTC and a save never
// moves it.

import { addDays, toZoneTime } from "@/core/time/zone";
import type { CalendarEvent } from "./records";

/** The calendar date in the first ten characters as a local date at 00:00; missing parts read as 0-1-1. */
export function allDayDate(text: string): Date {
  const [year, month, day] = text
    .slice(0, 10)
    .split("-")
    .map((part) => Number.parseInt(part, 10));
  const part = (n: number | undefined, missing: number) =>
    n !== undefined && Number.isFinite(n) ? n : missing;
  const date = new Date(0, 0, 1, 0, 0, 0, 0);
  // setFullYear, unlike the constructor, takes years below 100 as they are.
  date.setFullYear(part(year, 0), part(month, 1) - 1, part(day, 1));
  return date;
}

/** The local year, month and day as "YYYY-MM-DD". */
export function localDateText(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${String(date.getFullYear()).padStart(4, "0")}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

function sameOrBefore(a: Date, b: Date): boolean {
  return localDateText(a) <= localDateText(b);
}

/**
 * The exclusive end date of an all-day span starting on `start`: `end`'s calendar date when it is after
 * the start date, else the day after the start.
 */
export function allDayEndDate(start: Date, end: Date | null | undefined): Date {
  const startDay = new Date(start.getFullYear(), start.getMonth(), start.getDate());
  if (end && !sameOrBefore(end, startDay)) return new Date(end.getFullYear(), end.getMonth(), end.getDate());
  return addDays(startDay, 1);
}

/**
 * Where an event sits on the display zone's wall clock: timed events through the display zone, all-day
 * events as their own dates with the exclusive end.
 */
export function eventWallClockRange(event: Pick<CalendarEvent, "all_day" | "starts_at" | "ends_at">): {
  start: Date;
  end: Date;
} {
  if (!event.all_day) return { start: toZoneTime(event.starts_at), end: toZoneTime(event.ends_at) };
  const start = allDayDate(event.starts_at);
  return { start, end: allDayEndDate(start, allDayDate(event.ends_at)) };
}

// The pure parts of the upload: the span a pass covers, its month windows and the upload records.
import type { DeviceEvent, DeviceEventUpload } from "@/device_calendar/api/types";

export const oneDay = 86_400_000;
export const historyFloorDays = 30;
export const yearsAhead = 2;
export const deviceUploadLimit = 1000;
export const smallestHalvedWindow = 3_600_000;
export const deviceSyncInterval = 900_000;

export interface TimeWindow {
  from: number;
  to: number;
}

/** Local midnight of the same calendar date `years` later; 29 February becomes 1 March. */
export function sameDateYearsLater(now: number, years: number): number {
  const date = new Date(now);
  // The Date constructor rolls a day past the month's end into the next month.
  return new Date(date.getFullYear() + years, date.getMonth(), date.getDate()).getTime();
}

/** [start, end) cut at local midnights of the first of each month; the first window starts at `start`. */
export function monthWindows(start: number, end: number): TimeWindow[] {
  const windows: TimeWindow[] = [];
  let from = start;
  while (from < end) {
    const local = new Date(from);
    const nextMonth = new Date(local.getFullYear(), local.getMonth() + 1, 1).getTime();
    const to = Math.min(end, nextMonth);
    windows.push({ from, to });
    from = to;
  }
  return windows;
}

export function isoInstant(ms: number): string {
  return new Date(ms).toISOString();
}

export function toUpload(event: DeviceEvent): DeviceEventUpload {
  const day = (ms: number) => isoInstant(ms).slice(0, 10);
  return {
    all_day: event.all_day,
    calendar_id: event.calendar_id,
    description: event.description,
    ends_at: event.all_day ? day(event.end) : isoInstant(event.end),
    id: event.id,
    location: event.location,
    starts_at: event.all_day ? day(event.begin) : isoInstant(event.begin),
    title: event.title,
  };
}

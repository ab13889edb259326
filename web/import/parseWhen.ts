// When a loose text says something happens: its date and its time, read separately and put together.

import { addDays, startOfDay } from "@/core/time/zone";
import { foldPhrase, parseDatePhrase } from "./datePhrase";
import { parseTimePhrase, type TimeOfDay } from "./timePhrase";

export interface When {
  allDay: boolean;
  /** A wall-clock value of the display zone; an all-day date at local midnight. */
  start: Date | null;
  /** Always after `start` when present. */
  end: Date | null;
}

export function atTimeOfDay(day: Date, time: TimeOfDay): Date {
  const date = new Date(day.getTime());
  date.setHours(time.hours, time.minutes, 0, 0);
  return date;
}

/** A time without a date is the next such time after `now`: today's when still ahead, else tomorrow's. */
export function parseWhen(text: string, now: Date): When {
  const folded = foldPhrase(text);
  const date = parseDatePhrase(folded, now);
  const time = parseTimePhrase(folded);
  if (!time) return { allDay: date !== null, start: date, end: null };
  let day = date ?? startOfDay(now);
  let start = atTimeOfDay(day, time.start);
  if (!date && start <= now) {
    day = addDays(day, 1);
    start = atTimeOfDay(day, time.start);
  }
  const end = time.end && atTimeOfDay(day, time.end);
  return { allDay: false, start, end: end && end > start ? end : null };
}

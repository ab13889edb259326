// The weekly hours of a booking link: adding, copying, the end-of-day times and the check of one day.
import type { TimeRange, WeekdayKey } from "@/booking/api";
import { bookingLimits, defaultRange, timeOfDayPattern, weekdayKeys } from "./limits";

export type Availability = Record<WeekdayKey, TimeRange[]>;
export type DayProblem = "tooMany" | "order" | "overlap";

/** Minutes since midnight of "HH:MM" ("24:00" is 1440), or null for any other text. */
export function minutesOfTime(text: string): number | null {
  if (!timeOfDayPattern.test(text)) return null;
  return Number(text.slice(0, 2)) * 60 + Number(text.slice(3, 5));
}

export function timeOfMinutes(minutes: number): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${pad(Math.floor(minutes / 60))}:${pad(minutes % 60)}`;
}

export function defaultAvailability(): Availability {
  const day = (key: WeekdayKey) => (weekdayKeys.indexOf(key) < 5 ? [{ ...defaultRange }] : []);
  return Object.fromEntries(weekdayKeys.map((key) => [key, day(key)])) as Availability;
}

/**
 * The next range of a day: the default one on an empty day, else one hour starting an hour after the last
 * range's end, never later than 23:00; a full day stays as it is.
 */
export function addHours(ranges: readonly TimeRange[]): TimeRange[] {
  if (ranges.length >= bookingLimits.rangesPerDay) return [...ranges];
  const last = ranges[ranges.length - 1];
  if (!last) return [{ ...defaultRange }];
  const from = Math.min((minutesOfTime(last.to) ?? 0) + 60, 23 * 60);
  return [...ranges, { from: timeOfMinutes(from), to: timeOfMinutes(from + 60) }];
}

/** A day's switch: on gives it the default range, off empties it. */
export function switchDay(on: boolean): TimeRange[] {
  return on ? [{ ...defaultRange }] : [];
}

/** Tuesday to Friday become copies of Monday. */
export function copyMondayToWeek(availability: Availability): Availability {
  const copy = () => availability.mon.map((r) => ({ ...r }));
  return { ...availability, tue: copy(), wed: copy(), thu: copy(), fri: copy() };
}

/** The end of the day shows as "00:00" in a time input. */
export function endInputText(to: string): string {
  return to === "24:00" ? "00:00" : to;
}

/** An end typed as "00:00" means the end of the day; an emptied input changes nothing. */
export function endFromInput(text: string, current: string): string {
  if (text === "") return current;
  return text === "00:00" ? "24:00" : text;
}

export function startFromInput(text: string, current: string): string {
  return text === "" ? current : text;
}

/** The first problem of one day's ranges, or null. Ranges may touch: one may start where another ends. */
export function validateAvailability(ranges: readonly TimeRange[]): DayProblem | null {
  if (ranges.length > bookingLimits.rangesPerDay) return "tooMany";
  const parsed: [number, number][] = [];
  for (const range of ranges) {
    const from = minutesOfTime(range.from);
    const to = minutesOfTime(range.to);
    if (from === null || to === null || from >= to) return "order";
    parsed.push([from, to]);
  }
  parsed.sort((a, b) => a[0] - b[0]);
  for (let i = 1; i < parsed.length; i += 1) if (parsed[i]![0] < parsed[i - 1]![1]) return "overlap";
  return null;
}

export function availabilityIsValid(availability: Availability): boolean {
  return weekdayKeys.every((key) => validateAvailability(availability[key] ?? []) === null);
}

// Repeat rules of a new event. The client sends the structure; the service builds the rule text.

import type { Recurrence, WeekdayCode } from "./records";

export const weekdayCodes: readonly WeekdayCode[] = ["SU", "MO", "TU", "WE", "TH", "FR", "SA"];

export type RecurrencePreset = "none" | "daily" | "weekly" | "weekdays" | "monthly" | "yearly" | "custom";

export const recurrencePresets: readonly RecurrencePreset[] = [
  "none",
  "daily",
  "weekly",
  "weekdays",
  "monthly",
  "yearly",
  "custom",
];

export const recurrenceIntervalRange = { min: 1, max: 99 } as const;
export const recurrenceCountRange = { min: 1, max: 730 } as const;

export function weekdayCodeOf(date: Date): WeekdayCode {
  return weekdayCodes[date.getDay()] ?? "MO";
}

export function recurrenceFromPreset(preset: string, start: Date): Recurrence | null {
  const base = { interval: 1, by_day: [] as WeekdayCode[], count: null, until: null };
  switch (preset) {
    case "none":
      return null;
    case "daily":
      return { ...base, freq: "daily" };
    case "weekdays":
      return { ...base, freq: "weekly", by_day: ["MO", "TU", "WE", "TH", "FR"] };
    case "monthly":
      return { ...base, freq: "monthly" };
    case "yearly":
      return { ...base, freq: "yearly" };
    default:
      return { ...base, freq: "weekly", by_day: [weekdayCodeOf(start)] };
  }
}

/** Adds or removes a weekday; the last one left stays, so the list is never empty. */
export function toggleRecurrenceDay(days: readonly WeekdayCode[], code: WeekdayCode): WeekdayCode[] {
  if (days.includes(code)) {
    return days.length === 1 ? [...days] : days.filter((d) => d !== code);
  }
  const next = new Set([...days, code]);
  return weekdayCodes.filter((d) => next.has(d));
}

function clampRounded(n: number, min: number, max: number): number {
  const rounded = Math.round(n);
  if (Number.isNaN(rounded)) return min;
  return Math.min(max, Math.max(min, rounded));
}

export function clampRecurrenceInterval(n: number): number {
  return clampRounded(n, recurrenceIntervalRange.min, recurrenceIntervalRange.max);
}

export function clampRecurrenceCount(n: number): number {
  return clampRounded(n, recurrenceCountRange.min, recurrenceCountRange.max);
}

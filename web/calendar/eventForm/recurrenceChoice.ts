// What the repeat editor reports for the choice the user made.

import { localDateText } from "@/calendar/model/allDay";
import type { Recurrence } from "@/calendar/model/records";
import { recurrenceFromPreset, type RecurrencePreset } from "@/calendar/model/recurrence";

export type RecurrenceEnding = "never" | "until" | "count";

export const recurrenceEndings: readonly RecurrenceEnding[] = ["never", "until", "count"];

/** The count sent when the user chose "After" without a number. */
export const defaultRecurrenceCount = 10;

export interface RecurrenceChoice {
  preset: RecurrencePreset;
  /** The custom rule, kept while the form is open. */
  custom: Recurrence;
  ending: RecurrenceEnding;
  count: number | null;
  /** The chosen last day ("YYYY-MM-DD"), or null while none is chosen. */
  until: string | null;
}

/** A last day before the start date becomes the start date: a series never ends before it begins. */
export function clampUntil(until: string | null, start: Date): string {
  const first = localDateText(start);
  return until === null || until < first ? first : until;
}

export function reportedRecurrence(choice: RecurrenceChoice, start: Date): Recurrence | null {
  if (choice.preset !== "custom") return recurrenceFromPreset(choice.preset, start);
  const rule = choice.custom;
  return {
    freq: rule.freq,
    interval: rule.interval,
    by_day: rule.freq === "weekly" ? [...rule.by_day] : [],
    count: choice.ending === "count" ? (choice.count ?? defaultRecurrenceCount) : null,
    until: choice.ending === "until" ? clampUntil(choice.until, start) : null,
  };
}

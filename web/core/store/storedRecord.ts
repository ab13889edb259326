// The stored record as the persistence library writes it (each slice as JSON text inside one JSON object),
// read without the store's libraries, so the start's first script can read the user's choices before
// the store exists.
import { calendarViews, initialCalendarView, type CalendarView } from "./preferenceChoices";

export const persistKey = "root";
export const persistVersion = 2;

/** The key under which the persistence library keeps the record in storage. */
export const storageKey = `persist:${persistKey}`;

export type StoredSlices = Record<string, unknown>;

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The stored record with each slice read from its JSON text; undefined when it is not a record. */
export function readStoredRecord(text: string | null | undefined): StoredSlices | undefined {
  if (!text) return undefined;
  try {
    const record: unknown = JSON.parse(text);
    if (!isRecord(record)) return undefined;
    const slices: StoredSlices = {};
    for (const [key, value] of Object.entries(record))
      slices[key] = typeof value === "string" ? (JSON.parse(value) as unknown) : value;
    return slices;
  } catch {
    return undefined;
  }
}

export interface StoredCalendarChoices {
  view: CalendarView;
  timeZone: string | null;
}

/**
 * The calendar view and display zone the store will start with, read from the stored record's text; a
 * field of another shape reads as its default, as the store's own reading makes it.
 */
export function storedCalendarChoices(text: string | null | undefined): StoredCalendarChoices {
  const preferences = readStoredRecord(text)?.preferences;
  const stored = isRecord(preferences) ? preferences : {};
  const view = calendarViews.find((v) => v === stored.calendarView) ?? initialCalendarView;
  return { view, timeZone: typeof stored.timeZone === "string" ? stored.timeZone : null };
}

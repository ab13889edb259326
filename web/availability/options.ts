// The sharing options the user last chose, kept in browser storage for every window.

export const availabilityRanges = ["today", "week", "days3", "days7", "days14"] as const;
export type AvailabilityRange = (typeof availabilityRanges)[number];
export const minSlotChoices = [30, 60] as const;
export const bufferChoices = [0, 10, 15] as const;
export const availabilityFormats = ["list", "compact"] as const;
export type AvailabilityFormat = (typeof availabilityFormats)[number];

export interface AvailabilityOptions {
  range: AvailabilityRange;
  minMinutes: (typeof minSlotChoices)[number];
  /** Minutes kept free before and after every meeting. */
  buffer: (typeof bufferChoices)[number];
  workingHoursOnly: boolean;
  workFrom: string;
  workTo: string;
  format: AvailabilityFormat;
}

export const availabilityDefaults: AvailabilityOptions = {
  range: "week",
  minMinutes: 30,
  buffer: 0,
  workingHoursOnly: true,
  workFrom: "09:00",
  workTo: "18:00",
  format: "list",
};

export const availabilityOptionsKey = "tembrio.availabilityOptions";

const timeOfDay = /^([01]\d|2[0-3]):[0-5]\d$/;

/** Both times "HH:MM" and the start earlier than the end (as texts, which orders them the same way). */
export function validWorkingHours(from: string, to: string): boolean {
  return timeOfDay.test(from) && timeOfDay.test(to) && from < to;
}

const isOneOf = <T>(choices: readonly T[], value: unknown): value is T => choices.includes(value as T);

// Each stored value must be one the dialog offers: another window's older build, or a hand edit, must
// not leave a choice the controls cannot show.
const fieldChecks: { [K in keyof AvailabilityOptions]: (value: unknown) => boolean } = {
  range: (v) => isOneOf(availabilityRanges, v),
  minMinutes: (v) => isOneOf(minSlotChoices, v),
  buffer: (v) => isOneOf(bufferChoices, v),
  workingHoursOnly: (v) => typeof v === "boolean",
  workFrom: (v) => typeof v === "string" && timeOfDay.test(v),
  workTo: (v) => typeof v === "string" && timeOfDay.test(v),
  format: (v) => isOneOf(availabilityFormats, v),
};

/** The stored object over the defaults; anything unreadable gives the defaults. */
export function readAvailabilityOptions(storage: Pick<Storage, "getItem">): AvailabilityOptions {
  let stored: unknown;
  try {
    stored = JSON.parse(storage.getItem(availabilityOptionsKey) ?? "null");
  } catch {
    return { ...availabilityDefaults };
  }
  if (typeof stored !== "object" || stored === null || Array.isArray(stored))
    return { ...availabilityDefaults };
  const record = stored as Record<string, unknown>;
  const options: Record<string, unknown> = { ...availabilityDefaults };
  for (const key of Object.keys(fieldChecks) as (keyof AvailabilityOptions)[]) {
    if (key in record && fieldChecks[key](record[key])) options[key] = record[key];
  }
  const read = options as unknown as AvailabilityOptions;
  if (!validWorkingHours(read.workFrom, read.workTo)) {
    read.workFrom = availabilityDefaults.workFrom;
    read.workTo = availabilityDefaults.workTo;
  }
  return read;
}

/** What to store for `options`: the working hours only while they are valid, else the last stored ones. */
export function optionsToStore(
  options: AvailabilityOptions,
  lastStored: AvailabilityOptions,
): AvailabilityOptions {
  if (validWorkingHours(options.workFrom, options.workTo)) return { ...options };
  return { ...options, workFrom: lastStored.workFrom, workTo: lastStored.workTo };
}

/** Writes the whole object; a storage that refuses is left as it is. */
export function writeAvailabilityOptions(
  storage: Pick<Storage, "setItem">,
  options: AvailabilityOptions,
): void {
  try {
    storage.setItem(availabilityOptionsKey, JSON.stringify(options));
  } catch {
    // Full or switched off: the choice simply is not remembered.
  }
}

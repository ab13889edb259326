// The proposed times of a poll: the suggestion window, grouping by day, choosing and checking them.

import { localDateText } from "@/calendar";
import { addDays, toZoneTime } from "@/core/time";

export const invitationLimits = {
  minOptions: 2,
  maxOptions: 6,
  maxGuests: 20,
  titleLength: 120,
  messageLength: 2000,
  suggestionDays: 14,
} as const;

export type OptionProblem = "tooFew" | "tooMany" | "past" | "duplicate";

/** Today and the 13 days after it, as local date texts. */
export function suggestionWindow(date: Date): { from: string; to: string } {
  return {
    from: localDateText(date),
    to: localDateText(addDays(date, invitationLimits.suggestionDays - 1)),
  };
}

export interface SlotDay<T> {
  day: string;
  slots: T[];
}

/** Consecutive slots on the same day of the display zone form one group. */
export function groupSlotsByDay<T extends { starts_at: string }>(slots: readonly T[]): SlotDay<T>[] {
  const groups: SlotDay<T>[] = [];
  for (const slot of slots) {
    const day = localDateText(toZoneTime(slot.starts_at));
    const last = groups[groups.length - 1];
    if (last?.day === day) last.slots.push(slot);
    else groups.push({ day, slots: [slot] });
  }
  return groups;
}

// Times are compared as instants: the service and the form may write one instant differently.
const instant = (iso: string) => Date.parse(iso);
const includesInstant = (options: readonly string[], iso: string) =>
  options.some((o) => instant(o) === instant(iso));
const byInstant = (list: string[]) => list.sort((a, b) => instant(a) - instant(b));

/** A chosen time is removed; another is added in order unless six are chosen already. */
export function toggleInvitationOption(options: readonly string[], iso: string): string[] {
  if (includesInstant(options, iso)) return options.filter((o) => instant(o) !== instant(iso));
  if (options.length >= invitationLimits.maxOptions) return [...options];
  return byInstant([...options, iso]);
}

/** A time typed by hand: refused when past, already chosen, or a seventh; otherwise added in order. */
export function addInvitationOption(
  options: readonly string[],
  iso: string,
  now: Date,
): { error: "past" | "duplicate" | "tooMany" | null; options: string[] } {
  if (!(instant(iso) > now.getTime())) return { error: "past", options: [...options] };
  if (includesInstant(options, iso)) return { error: "duplicate", options: [...options] };
  if (options.length >= invitationLimits.maxOptions) return { error: "tooMany", options: [...options] };
  return { error: null, options: byInstant([...options, iso]) };
}

/** The first problem of the chosen times, in this order, or null. */
export function validateInvitationOptions(options: readonly string[], now: Date): OptionProblem | null {
  if (options.length < invitationLimits.minOptions) return "tooFew";
  if (options.length > invitationLimits.maxOptions) return "tooMany";
  if (options.some((o) => !(instant(o) > now.getTime()))) return "past";
  if (new Set(options.map(instant)).size !== options.length) return "duplicate";
  return null;
}

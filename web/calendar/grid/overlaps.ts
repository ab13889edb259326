// Which events overlap and which are the same meeting seen in two accounts. The review page uses the same
// rules, so a pair marked here is the pair it lists.

import type { CalendarEvent } from "@/calendar/model/records";

/** Starts and ends this close (inclusive) still count as the same meeting. */
export const duplicateToleranceMs = 5 * 60_000;

const accents = /[\u0300-\u036f]/g;
const notWordCharacters = /[^a-z0-9]+/g;
// Forwarding, reply and copy marks, English and Spanish, longer ones first so "copy of" wins over "copy".
const leadingMarks = /^(?:(?:copy of|copia de|copia|copy|fwd|fw|re|rv)\s+)+/;

/** The title folded for comparison: no accents, lower case, words only, without reply or copy marks. */
export function normalizeEventTitle(title: string): string {
  return title
    .normalize("NFD")
    .replace(accents, "")
    .toLowerCase()
    .replace(notWordCharacters, " ")
    .trim()
    .replace(leadingMarks, "");
}

type Comparable = Pick<CalendarEvent, "title" | "starts_at" | "ends_at"> & { account: { id: number } };

interface Folded {
  account: number;
  title: string;
  start: number;
  end: number;
}

function fold(event: Comparable): Folded {
  return {
    account: event.account.id,
    title: normalizeEventTitle(event.title),
    start: Date.parse(event.starts_at),
    end: Date.parse(event.ends_at),
  };
}

function sameMeeting(a: Folded, b: Folded): boolean {
  return (
    a.account !== b.account &&
    a.title !== "" &&
    a.title === b.title &&
    Math.abs(a.start - b.start) <= duplicateToleranceMs &&
    Math.abs(a.end - b.end) <= duplicateToleranceMs
  );
}

/** The same meeting in two different accounts: equal folded titles, starts and ends within 5 minutes. */
export function isCrossAccountDuplicate(first: Comparable, second: Comparable): boolean {
  return sameMeeting(fold(first), fold(second));
}

type Timed = Comparable & Pick<CalendarEvent, "id" | "all_day" | "block_source_id">;

/** The meeting an event stands for: a block stands for its source, every other event for itself. */
const meetingOf = (event: Pick<CalendarEvent, "id" | "block_source_id">): number =>
  event.block_source_id ?? event.id;

/**
 * Ids of timed events that overlap another event which is not the same meeting: neither a copy of it in
 * another account, nor a block held for it (nor another block of it).
 */
export function findConflictingEventIds(events: readonly Timed[]): Set<number> {
  // Titles are folded once per event, not once per pair: a busy month has thousands of pairs.
  const timed = events
    .filter((e) => !e.all_day)
    .map((event) => ({ id: event.id, meeting: meetingOf(event), folded: fold(event) }))
    .filter(({ folded }) => Number.isFinite(folded.start) && folded.end > folded.start)
    .sort((a, b) => a.folded.start - b.folded.start);
  const conflicts = new Set<number>();
  for (let i = 0; i < timed.length; i += 1) {
    const current = timed[i]!;
    // Sorted by start: the first later event that starts at or after this end closes the window
    // (touching events do not overlap).
    for (let j = i + 1; j < timed.length && timed[j]!.folded.start < current.folded.end; j += 1) {
      const other = timed[j]!;
      if (other.id === current.id || other.meeting === current.meeting) continue;
      if (sameMeeting(current.folded, other.folded)) continue;
      conflicts.add(current.id);
      conflicts.add(other.id);
    }
  }
  return conflicts;
}

// When two events are the same meeting seen in two accounts. The client marks duplicates on its grid by
// the same rule, so a pair it marks is a pair the review lists.

/** Starts and ends this close (inclusive) still count as the same meeting. */
export const DUPLICATE_TOLERANCE_MS = 5 * 60_000;

// Forwarding, reply and copy marks, English and Spanish, longer ones first so "copy of" wins over "copy".
const leadingMarks = /^(?:(?:copy of|copia de|copia|copy|fwd|fw|re|rv)\s+)+/;

/** The title folded for comparison: no accents, lower case, words only, without reply or copy marks. */
export function normalizeEventTitle(title: string): string {
  return title
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, ' ')
    .trim()
    .replace(leadingMarks, '');
}

export interface Comparable {
  accountId: number;
  title: string;
  allDay: boolean;
  startMs: number;
  endMs: number;
}

/** Two accounts, equal folded titles that are not empty, both timed or both all-day, starts and ends within 5 minutes. */
export function isSameMeeting(a: Comparable, b: Comparable): boolean {
  if (a.accountId === b.accountId || a.allDay !== b.allDay) return false;
  const title = normalizeEventTitle(a.title);
  return (
    title !== '' &&
    title === normalizeEventTitle(b.title) &&
    Math.abs(a.startMs - b.startMs) <= DUPLICATE_TOLERANCE_MS &&
    Math.abs(a.endMs - b.endMs) <= DUPLICATE_TOLERANCE_MS
  );
}

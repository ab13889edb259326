// What every importer hands the event form: a proposal, never saved by itself, and the one title rule all
// importers share.

export interface EventDraft {
  /** The draft covers whole days. */
  allDay: boolean;
  /** All-day: the first day at local midnight; timed: a display-zone wall-clock value; null when no date was found. */
  start: Date | null;
  /** Timed drafts only (null for all-day ones); not guaranteed to be after `start`. */
  end: Date | null;
  location: string | null;
  meetingUrl: string | null;
  title: string;
}

export const draftTitleLimit = 120;

const otherWhiteSpace = /[^\S ]| {2}/;
const replyPrefix = /^(?:re|fw|fwd|rv|tr|reenviar|aw)\s*:\s*/i;

function isHighSurrogate(code: number): boolean {
  return code >= 0xd800 && code <= 0xdbff;
}

/** One line of title: white space collapsed, reply and forward prefixes gone, at most 120 UTF-16 units. */
export function cleanDraftTitle(text: string): string {
  // Most titles hold single spaces only and need no copy.
  let title = (otherWhiteSpace.test(text) ? text.replace(/\s+/g, " ") : text).trim();
  for (let prefix = replyPrefix.exec(title); prefix; prefix = replyPrefix.exec(title)) {
    title = title.slice(prefix[0].length);
  }
  if (title.length <= draftTitleLimit) return title;
  let keep = draftTitleLimit - 1;
  // A cut between the halves of a surrogate pair would leave a lone half, which shows as garbage.
  if (isHighSurrogate(title.charCodeAt(keep - 1))) keep -= 1;
  return `${title.slice(0, keep).trimEnd()}\u2026`;
}

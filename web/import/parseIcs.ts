// Calendar files to event drafts: each VEVENT's start, end or duration, status, summary, location,
// description and meeting address, nothing else. The file's zone definitions are read first, wherever they
// stand; then one pass over the lines reads the events. A line or an event that does not read is skipped,
// never thrown.

import { cleanDraftTitle, type EventDraft } from "./draft";
import { parseIcsDateTime, parseIcsDuration, ZoneOffsets } from "./icsTime";
import { msPerMinute } from "@/core/time/zone";
import { findMeetingLink } from "./meetingLink";
import { defineFileZones } from "./icsZones";
import {
  contentLineParams,
  contentLineShape,
  unescapeIcsText,
  UnfoldedLines,
  UpperNames,
  type IcsContentLine,
} from "./icsText";

export interface IcsFile {
  drafts: EventDraft[];
  /** The file asks for a reply: it has a METHOD:REQUEST line and an ORGANIZER line. */
  invitation: boolean;
}

// The only properties a draft reads; the rest of an event is never looked at, so it is not collected.
const draftProperties = [
  "DTSTART",
  "DTEND",
  "DURATION",
  "STATUS",
  "SUMMARY",
  "LOCATION",
  "DESCRIPTION",
  "URL",
  "X-GOOGLE-CONFERENCE",
];
// The names a line is read for: the draft's properties and the bounds of components.
const wantedNames = new UpperNames(["BEGIN", "END", ...draftProperties]);
const wantedComponents = new UpperNames(["VEVENT", "VTIMEZONE"]);

function first(properties: readonly IcsContentLine[], name: string): IcsContentLine | undefined {
  return properties.find((property) => property.name === name);
}

// A draft shows a title and a place, and looks for a meeting address in the description: no text property
// needs more than this, and a longer one (megabytes of escapes) is cut before it is read.
const textPropertyLimit = 65_536;

function text(properties: readonly IcsContentLine[], name: string): string | undefined {
  return first(properties, name)?.value.slice(0, textPropertyLimit);
}

/** One event's collected properties (in file order) as a draft; null for a cancelled or start-less event. */
export function veventToDraft(
  properties: readonly IcsContentLine[],
  offsets = new ZoneOffsets(),
): EventDraft | null {
  if (first(properties, "STATUS")?.value.toUpperCase() === "CANCELLED") return null;
  const dtStart = first(properties, "DTSTART");
  const start = dtStart && parseIcsDateTime(dtStart, offsets);
  if (!start) return null;
  let end: Date | null = null;
  if (!start.allDay) {
    const dtEnd = first(properties, "DTEND");
    const duration = first(properties, "DURATION");
    const readEnd = dtEnd && parseIcsDateTime(dtEnd, offsets);
    if (readEnd) end = readEnd.date;
    else if (duration) {
      const minutes = parseIcsDuration(duration.value);
      const endMs = minutes === null ? NaN : start.date.getTime() + minutes * msPerMinute;
      // A duration too long for a date is as unreadable as a malformed one.
      if (Number.isFinite(new Date(endMs).getTime())) end = new Date(endMs);
    }
  }
  const location = unescapeIcsText(text(properties, "LOCATION") ?? "") || null;
  const description = text(properties, "DESCRIPTION");
  return {
    allDay: start.allDay,
    start: start.date,
    end,
    location,
    meetingUrl:
      findMeetingLink(text(properties, "X-GOOGLE-CONFERENCE"), text(properties, "URL"), location) ??
      // Unescaping never makes "https://" where the raw text has none, so most descriptions need no copy.
      (description && httpsMark.test(description) ? findMeetingLink(unescapeIcsText(description)) : null),
    title: cleanDraftTitle(unescapeIcsText(text(properties, "SUMMARY") ?? "")),
  };
}

const httpsMark = /https:\/\//i;
const invitationMethod = /^METHOD:REQUEST\s*$/i;
const organizerLine = /^ORGANIZER[;:]/i;

/** A collected property whose parameters are read only when asked for (only start and end ever are). */
class CollectedLine implements IcsContentLine {
  private read: Map<string, string> | null = null;
  readonly value: string;

  constructor(
    readonly name: string,
    private readonly line: string,
    private readonly nameEnd: number,
    private readonly colon: number,
  ) {
    this.value = line.slice(colon + 1);
  }

  get params(): ReadonlyMap<string, string> {
    this.read ??= contentLineParams(this.line, this.nameEnd, this.colon);
    return this.read;
  }
}

// First letters of BEGIN, END and the draft's properties, one bit each by the letter's place in the
// alphabet: any other line that starts with an ASCII character changes nothing and is passed over before
// it is read. Other first characters take the full road, since upper-casing may turn them into ASCII
// letters.
const wantedLeads = [..."bedslux"].reduce((bits, c) => bits | (1 << (c.charCodeAt(0) - 0x60)), 0);

/** Whether a line that begins with `code` may matter, white space aside. */
function mayMatter(code: number): boolean {
  if (code >= 0x80) return true;
  const letter = (code | 0x20) - 0x60;
  return letter >= 1 && letter <= 26 && ((wantedLeads >> letter) & 1) === 1;
}

/** White space that `trim` takes off, within ASCII. */
function isAsciiSpace(code: number): boolean {
  return code === 0x20 || (code >= 0x09 && code <= 0x0d);
}

/** The component a BEGIN or END line names, trimmed and upper-cased, when it is a wanted one; else null. */
function componentOf(line: string, colon: number): string | null {
  let start = colon + 1;
  let end = line.length;
  while (start < end && isAsciiSpace(line.charCodeAt(start))) start += 1;
  while (end > start && isAsciiSpace(line.charCodeAt(end - 1))) end -= 1;
  // The other white space `trim` takes off lies outside ASCII.
  if (line.charCodeAt(start) >= 0x80 || line.charCodeAt(end - 1) >= 0x80) {
    const trimmed = line.slice(colon + 1).trim();
    return wantedComponents.find(trimmed, 0, trimmed.length);
  }
  return wantedComponents.find(line, start, end);
}

function readIcs(text: string): IcsFile {
  const drafts: EventDraft[] = [];
  let method = false;
  let organizer = false;
  let event: IcsContentLine[] | null = null;
  let depth = 0;
  // Inside a zone definition, already read, until its end.
  let inZone = false;
  const offsets = new ZoneOffsets();
  const lines = new UnfoldedLines(text);
  defineFileZones(lines, offsets);
  lines.seek(0);
  for (let rawLine = lines.next(); rawLine !== null; rawLine = lines.next()) {
    // The invitation test reads the untrimmed line: a leading space disqualifies it.
    const lead = rawLine.charCodeAt(0) | 0x20;
    if (lead === 0x6d /* m */ && !method) method = invitationMethod.test(rawLine);
    else if (lead === 0x6f /* o */ && !organizer) organizer = organizerLine.test(rawLine);

    // Most lines are passed over by their first character, before they are trimmed.
    const rawInitial = rawLine.charCodeAt(0);
    if (!isAsciiSpace(rawInitial) && !mayMatter(rawInitial)) continue;
    const line = rawLine.trim();
    if (!mayMatter(line.charCodeAt(0))) continue;
    const shape = contentLineShape(line);
    if (!shape) continue;
    const name = wantedNames.find(line, 0, shape.nameEnd);
    if (name === null) continue;
    if (name === "BEGIN" || name === "END") {
      const component = componentOf(line, shape.colon);
      if (!event && inZone) {
        if (name === "END" && component === "VTIMEZONE") inZone = false;
      } else if (name === "BEGIN" && component === "VTIMEZONE" && !event) {
        inZone = true;
      } else if (name === "BEGIN") {
        if (component === "VEVENT") {
          event = [];
          depth = 0;
        } else if (event) depth += 1;
      } else if (event) {
        if (component === "VEVENT") {
          const draft = veventToDraft(event, offsets);
          if (draft) drafts.push(draft);
          event = null;
        } else if (depth > 0) depth -= 1;
      }
    } else if (event && depth === 0) {
      event.push(new CollectedLine(name, line, shape.nameEnd, shape.colon));
    }
  }
  return { drafts, invitation: method && organizer };
}

/** iCalendar text to drafts, in the order of its VEVENTs. Never throws; no VCALENDAR wrapper is needed. */
export function parseIcs(text: string): EventDraft[] {
  return readIcs(text).drafts;
}

/** An opened file: its drafts and whether it is a meeting invitation. */
export function parseIcsFile(text: string): IcsFile {
  return readIcs(text);
}

// The zone definitions (VTIMEZONE) of a calendar file, read before any of its events: a file may put them
// after the events that name them. A native search finds the lines that may begin one, so only the
// definitions themselves are read line by line, not the whole file a second time.

import type { ZoneOffsets } from "./icsTime";
import {
  contentLineShape,
  readContentLine,
  unescapeIcsText,
  type IcsContentLine,
  type UnfoldedLines,
} from "./icsText";
import { defineZone } from "./vtimezone";

// What a zone definition is read from; a zone has few observances, so a file cannot make one grow.
const observanceProperties = new Set(["DTSTART", "TZOFFSETTO", "RRULE"]);
const observanceLimit = 8;

// Lower-cased first letters of BEGIN, END, DTSTART, TZID, TZOFFSETTO and RRULE: any other line that starts
// with an ASCII character is passed over before it is read.
const wantedLead = new Set([..."bedtr"].map((c) => c.charCodeAt(0)));

/** The upper-cased name of a trimmed content line and where its value begins; null for no content line. */
function nameOf(line: string): { name: string; colon: number } | null {
  const initial = line.charCodeAt(0);
  if (initial < 0x80 && !wantedLead.has(initial | 0x20)) return null;
  const shape = contentLineShape(line);
  return shape ? { name: line.slice(0, shape.nameEnd).toUpperCase(), colon: shape.colon } : null;
}

/** The component a BEGIN or END line names, upper-cased. */
function componentOf(line: string, colon: number): string {
  return line
    .slice(colon + 1)
    .trim()
    .toUpperCase();
}

/**
 * Reads one definition from the next line on, when that line begins one, and defines it in `offsets` if it
 * reads whole. It ends at its END:VTIMEZONE (or the end of the text); other components inside it are
 * passed over.
 */
function readZone(lines: UnfoldedLines, offsets: ZoneOffsets): void {
  const opening = lines.next()?.trim() ?? "";
  const head = nameOf(opening);
  if (head?.name !== "BEGIN" || componentOf(opening, head.colon) !== "VTIMEZONE") return;
  let tzid: string | null = null;
  const blocks: IcsContentLine[][] = [];
  let block: IcsContentLine[] | null = null;
  for (let rawLine = lines.next(); rawLine !== null; rawLine = lines.next()) {
    const line = rawLine.trim();
    const read = nameOf(line);
    if (!read) continue;
    const { name, colon } = read;
    if (name === "BEGIN" || name === "END") {
      const component = componentOf(line, colon);
      if (component === "STANDARD" || component === "DAYLIGHT") {
        if (name === "BEGIN") block = [];
        else if (block) {
          if (blocks.length < observanceLimit) blocks.push(block);
          block = null;
        }
      } else if (name === "END" && component === "VTIMEZONE") break;
    } else if (block) {
      const property = observanceProperties.has(name) ? readContentLine(line) : null;
      if (property) block.push(property);
    } else if (name === "TZID") tzid = unescapeIcsText(line.slice(colon + 1));
  }
  const defined = tzid ? defineZone(blocks) : null;
  if (tzid && defined) offsets.define(tzid, defined);
}

/** Defines every readable VTIMEZONE of the text in `offsets`, in file order; `lines` is left anywhere. */
export function defineFileZones(lines: UnfoldedLines, offsets: ZoneOffsets): void {
  const text = lines.text;
  const mention = /VTIMEZONE/gi;
  for (let found = mention.exec(text); found !== null; found = mention.exec(text)) {
    lines.seek(text.lastIndexOf("\n", found.index) + 1);
    readZone(lines, offsets);
    // The search goes on after what was read, at least the mention's own line: no line is looked at twice.
    mention.lastIndex = lines.position;
  }
}

// Zones a calendar file defines itself (VTIMEZONE), for TZIDs no zone database knows: each observance's
// offset, onset and yearly rule, enough for the zones invitations carry (one or two observances, yearly
// rules by month and weekday).

import type { IcsContentLine } from "./icsText";
import type { WallClock } from "./icsTime";

interface Observance {
  /** Minutes east of UTC once the observance starts. */
  offset: number;
  /** The first onset as a wall time of the offset before it. */
  start: WallClock;
  /** A yearly rule: the month and the nth (negative: from the end) weekday, 0 = Sunday. */
  rule: { month: number; week: number; weekday: number; until: number | null } | null;
  /** `start` as `wallMs` gives it. */
  startMs: number;
  /** The onsets asked for so far by year: a file's events fall in few years, and each event asks. */
  onsets: Map<number, number | null>;
}

export interface DefinedZone {
  observances: Observance[];
}

const weekdays = ["SU", "MO", "TU", "WE", "TH", "FR", "SA"];
const offsetShape = /^([+-])(\d{2})(\d{2})(\d{2})?$/;
const wallShape = /^(\d{4})(\d{2})(\d{2})(?:T(\d{2})(\d{2})(\d{2})?Z?)?$/;

function readOffset(value: string | undefined): number | null {
  const match = value ? offsetShape.exec(value.trim()) : null;
  if (!match) return null;
  const minutes = Number(match[2]) * 60 + Number(match[3]);
  return match[1] === "-" ? -minutes : minutes;
}

function readWall(value: string | undefined): WallClock | null {
  const match = value ? wallShape.exec(value.trim()) : null;
  if (!match) return null;
  const [year, month, day, hour, minute, second] = match.slice(1).map((part) => Number(part ?? 0));
  return { year: year!, month: month!, day: day!, hour: hour!, minute: minute!, second: second! };
}

function readRule(value: string | undefined): Observance["rule"] | "unreadable" {
  if (value === undefined) return null;
  const parts = new Map(
    value.split(";").map((part) => {
      const [key = "", val = ""] = part.split("=");
      return [key.trim().toUpperCase(), val.trim().toUpperCase()] as const;
    }),
  );
  const day = /^([+-]?\d)?(SU|MO|TU|WE|TH|FR|SA)$/.exec(parts.get("BYDAY") ?? "");
  const month = Number(parts.get("BYMONTH"));
  if (parts.get("FREQ") !== "YEARLY" || !day || !(month >= 1 && month <= 12)) return "unreadable";
  const until = readWall(parts.get("UNTIL"));
  return {
    month,
    week: day[1] ? Number(day[1]) : 1,
    weekday: weekdays.indexOf(day[2]!),
    until: until ? wallMs(until) : null,
  };
}

/** A wall time as if it were UTC, for comparing wall times. */
function wallMs(w: WallClock): number {
  return Date.UTC(w.year, w.month - 1, w.day, w.hour, w.minute, w.second);
}

/**
 * The STANDARD and DAYLIGHT blocks of one VTIMEZONE, each as its properties in file order; null when one of
 * them cannot be read, so the zone stays unknown rather than wrong.
 */
export function defineZone(blocks: readonly (readonly IcsContentLine[])[]): DefinedZone | null {
  const observances: Observance[] = [];
  for (const block of blocks) {
    const get = (name: string) => block.find((line) => line.name === name)?.value;
    const offset = readOffset(get("TZOFFSETTO"));
    const start = readWall(get("DTSTART"));
    const rule = readRule(get("RRULE"));
    if (offset === null || !start || rule === "unreadable") return null;
    observances.push({ offset, start, rule, startMs: wallMs(start), onsets: new Map() });
  }
  return observances.length > 0 ? { observances } : null;
}

// Years an observance remembers onsets for; a file whose events span more starts over.
const onsetYearLimit = 400;

/** The wall time of a rule's onset in `year`: the nth weekday of the month at the start's time of day. */
function onsetIn(year: number, observance: Observance): number | null {
  let onset = observance.onsets.get(year);
  if (onset === undefined) {
    onset = findOnset(year, observance);
    if (observance.onsets.size >= onsetYearLimit) observance.onsets.clear();
    observance.onsets.set(year, onset);
  }
  return onset;
}

function findOnset(year: number, observance: Observance): number | null {
  const rule = observance.rule;
  if (!rule) return year === observance.start.year ? observance.startMs : null;
  if (year < observance.start.year) return null;
  const { hour, minute, second } = observance.start;
  let day: number;
  if (rule.week > 0) {
    const firstWeekday = new Date(Date.UTC(year, rule.month - 1, 1)).getUTCDay();
    day = 1 + ((rule.weekday - firstWeekday + 7) % 7) + (rule.week - 1) * 7;
  } else {
    const last = new Date(Date.UTC(year, rule.month, 0));
    day = last.getUTCDate() - ((last.getUTCDay() - rule.weekday + 7) % 7) + (rule.week + 1) * 7;
  }
  const ms = Date.UTC(year, rule.month - 1, day, hour, minute, second);
  return rule.until !== null && ms > rule.until ? null : ms;
}

/** Minutes east of UTC of the defined zone at a wall time of its own: the observance that began last. */
export function definedZoneOffset(zone: DefinedZone, wall: WallClock): number {
  const at = wallMs(wall);
  let bestOnset = 0;
  let bestOffset: number | null = null;
  for (const observance of zone.observances) {
    for (let year = wall.year; year >= wall.year - 1; year -= 1) {
      const onset = onsetIn(year, observance);
      // A one-time onset applies from its date on, in every later year.
      const effective =
        onset ?? (!observance.rule && observance.start.year < year ? observance.startMs : null);
      if (effective !== null && effective <= at && (bestOffset === null || effective > bestOnset)) {
        bestOnset = effective;
        bestOffset = observance.offset;
      }
    }
  }
  // Before every onset the file names, the earliest observance's offset is the best guess.
  return bestOffset ?? zone.observances[0]!.offset;
}

// Date-time and duration values of calendar files. Only the shapes below are read; anything else reads as
// absent, so a malformed value can drop its event but never throw.

import { canonicalTimeZone, msPerMinute, toZoneTime, zoneOffsetMinutes } from "@/core/time/zone";
import { definedZoneOffset, type DefinedZone } from "./vtimezone";
import { windowsZoneToIana } from "./windowsZones";

export interface WallClock {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

export interface IcsDateTime {
  allDay: boolean;
  /** All-day: the date at local midnight; timed: a display-zone wall-clock value. */
  date: Date;
}

/** What a date-time reader needs of one content line. */
export interface IcsValue {
  params: ReadonlyMap<string, string>;
  value: string;
}

const durationShape = /^P(?:(\d+)W)?(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+)S)?)?$/;

// 400 Gregorian years are exactly 146,097 days; shifting by them lets the platform's date arithmetic take
// years below 100, which it would otherwise read as 19xx.
const fourCenturiesMs = 146_097 * 86_400_000;

function utcMs(w: WallClock): number {
  if (w.year >= 100) return Date.UTC(w.year, w.month - 1, w.day, w.hour, w.minute, w.second);
  return Date.UTC(w.year + 400, w.month - 1, w.day, w.hour, w.minute, w.second) - fourCenturiesMs;
}

function localDate(w: WallClock): Date {
  if (w.year >= 100) return new Date(w.year, w.month - 1, w.day, w.hour, w.minute, w.second);
  const date = new Date(2000, 0, 1);
  date.setFullYear(w.year, w.month - 1, w.day);
  date.setHours(w.hour, w.minute, w.second, 0);
  return date;
}

// The database's own names without a slash. The date library also takes abbreviations such as "IST" or
// "PST", which name different zones in different places: a file that writes one is read as floating time.
const plainZoneNames = new Set(
  "utc uct gmt zulu universal greenwich est mst hst est5edt cst6cdt mst7mdt pst8pdt cet eet met wet".split(
    " ",
  ),
);

/** The database name of a zone name of the IANA time-zone database (any letter case), or null. */
export function ianaZoneName(zone: string): string | null {
  if (!/^[A-Za-z]/.test(zone)) return null;
  if (!zone.includes("/") && !plainZoneNames.has(zone.toLowerCase())) return null;
  return canonicalTimeZone(zone);
}

/** True for a zone name of the IANA time-zone database (offsets such as "+01:00" are not names). */
export function isKnownTimeZone(zone: string): boolean {
  return ianaZoneName(zone) !== null;
}

/** How a file's TZID reads: a database zone, a zone the file defines, or neither (floating time). */
type FileZone = { iana: string } | { defined: DefinedZone } | null;

// A file names few zones, however it spells them; a hostile file that spells each event's differently
// still keeps no more than this many answers.
const fileZoneLimit = 500;

/**
 * The zones of one file while it is read: each TZID resolved once (a database name, a Windows zone name
 * through its IANA zone, or the file's own VTIMEZONE), and offsets remembered, since the events of a large
 * file share many instants (an event that ends when the next begins, meetings on the hour) and each answer
 * costs a formatter call.
 */
export class ZoneOffsets {
  private readonly zones = new Map<string, { byMinute: Map<number, number>; byMs: Map<number, number> }>();
  private readonly resolved = new Map<string, FileZone>();
  private readonly defined = new Map<string, DefinedZone>();

  /** A zone the file defines by VTIMEZONE, for all its events: definitions are read before events. */
  define(tzid: string, zone: DefinedZone): void {
    this.defined.set(tzid.toLowerCase(), zone);
    this.resolved.clear();
  }

  /** Zone names, Windows names and a file's own TZIDs are all read without regard to letter case. */
  resolve(tzid: string): FileZone {
    const key = tzid.toLowerCase();
    let zone = this.resolved.get(key);
    if (zone === undefined) {
      const iana = ianaZoneName(tzid) ?? windowsZoneToIana(tzid);
      const defined = this.defined.get(key);
      zone = iana ? { iana } : defined ? { defined } : null;
      if (this.resolved.size >= fileZoneLimit) this.resolved.clear();
      this.resolved.set(key, zone);
    }
    return zone;
  }

  /** `zoneOffsetMinutes` of the zone at `ms`. */
  at(ms: number, zone: string): number {
    let known = this.zones.get(zone);
    if (!known) {
      known = { byMinute: new Map(), byMs: new Map() };
      this.zones.set(zone, known);
    }
    // Nearly every instant a file names is a whole minute, and a count of minutes is a small integer,
    // which a map finds faster than a count of milliseconds.
    const minute = ms / msPerMinute;
    const whole = Number.isInteger(minute);
    const map = whole ? known.byMinute : known.byMs;
    const key = whole ? minute : ms;
    let offset = map.get(key);
    if (offset === undefined) {
      offset = zoneOffsetMinutes(ms, zone);
      map.set(key, offset);
    }
    return offset;
  }
}

/** The instant at which `zone`'s clocks show `wall`; null for an unknown zone. */
export function zonedWallToInstant(wall: WallClock, zone: string, offsets = new ZoneOffsets()): Date | null {
  const known = offsets.resolve(zone);
  if (!known) return null;
  const guess = utcMs(wall);
  if ("defined" in known) return new Date(guess - definedZoneOffset(known.defined, wall) * msPerMinute);
  zone = known.iana;
  const first = guess - offsets.at(guess, zone) * msPerMinute;
  // The second pass settles wall times near a daylight-saving change.
  return new Date(guess - offsets.at(first, zone) * msPerMinute);
}

/** A DTSTART-like property: a date (all day), a UTC time, a time in a TZID zone, or a floating time. */
export function parseIcsDateTime(property: IcsValue, offsets?: ZoneOffsets): IcsDateTime | null {
  const wall = readDateTimeValue(property.value.trim());
  if (!wall) return null;
  if (wall.form === "date") return { allDay: true, date: localDate(wall) };
  if (wall.form === "utc") return { allDay: false, date: toZoneTime(utcMs(wall)) };
  const zone = property.params.get("TZID");
  const instant = zone === undefined ? null : zonedWallToInstant(wall, zone, offsets);
  // A zone neither the database, the Windows names nor the file's own definitions know reads as floating.
  return { allDay: false, date: instant ? toZoneTime(instant) : localDate(wall) };
}

/** `count` ASCII digits at `from` as a number, or -1. */
function digitsAt(text: string, from: number, count: number): number {
  let n = 0;
  for (let i = from; i < from + count; i += 1) {
    const digit = text.charCodeAt(i) - 0x30;
    if (!(digit >= 0 && digit <= 9)) return -1;
    n = n * 10 + digit;
  }
  return n;
}

/** YYYYMMDD, optionally "T", HHMM[SS] and "Z"; any other shape is null. */
function readDateTimeValue(text: string): (WallClock & { form: "date" | "utc" | "wall" }) | null {
  const length = text.length;
  const utc = length > 8 && text.charCodeAt(length - 1) === 0x5a; /* Z */
  const timeLength = length - 9 - (utc ? 1 : 0);
  if (length !== 8 && (text.charCodeAt(8) !== 0x54 /* T */ || (timeLength !== 4 && timeLength !== 6))) {
    return null;
  }
  const year = digitsAt(text, 0, 4);
  const month = digitsAt(text, 4, 2);
  const day = digitsAt(text, 6, 2);
  const hour = length === 8 ? 0 : digitsAt(text, 9, 2);
  const minute = length === 8 ? 0 : digitsAt(text, 11, 2);
  const second = timeLength === 6 ? digitsAt(text, 13, 2) : 0;
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return null;
  const form = length === 8 ? "date" : utc ? "utc" : "wall";
  return { year, month, day, hour, minute, second, form };
}

/** A DURATION value in whole minutes (seconds ignored); null for signs, years, months and fractions. */
export function parseIcsDuration(value: string): number | null {
  const match = durationShape.exec(value.trim());
  if (!match) return null;
  const [weeks, days, hours, minutes] = match.slice(1, 5).map((part) => Number(part ?? 0)) as [
    number,
    number,
    number,
    number,
  ];
  return (weeks * 7 + days) * 1440 + hours * 60 + minutes;
}

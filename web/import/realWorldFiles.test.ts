// Real-world files from other projects' test suites, read by our parser and by ical.js (a test-time
// oracle only). Start, end and summary of every draft must agree with the oracle, except where our rules
// deliberately read a value differently; each such case is named in `readsDifferently` below and checked
// against what the oracle reports in its own terms.

import ICAL from "ical.js";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { cleanDraftTitle, parseIcs, type EventDraft, type WallClock } from "./index";
import { ianaZoneName } from "./icsTime";
import { windowsZoneToIana } from "./windowsZones";
import { zoneClockFields } from "@/core/time";
import { fixtureFiles } from "@/test/icsFixtures";

const savedTz = process.env.TZ;
beforeAll(() => {
  // Floating and all-day values are local; in UTC their local fields are their UTC fields.
  process.env.TZ = "UTC";
});
afterAll(() => {
  process.env.TZ = savedTz;
});

type Form =
  | "same" // both read the value alike
  | "zone-without-definition" // an IANA TZID the file does not define: the oracle reads it floating, we read it in that zone
  | "private-zone" // a TZID no zone list knows and the file does not define: both read it floating
  | "windows-zone" // a Windows zone name the file does not define: the oracle reads it floating, we read its IANA zone
  | "date-time-under-value-date"; // VALUE=DATE on a date-time: the oracle keeps the date, our rule lets the shape decide

interface OracleEvent {
  start: ICAL.Time;
  /** DTSTART as written: the oracle keeps only what its value type reads. */
  rawStart: string;
  rawEnd: string;
  startTzid: string | null;
  end: ICAL.Time | null;
  endTzid: string | null;
  duration: ICAL.Duration | null;
  summary: string;
}

// Abbreviations the date library takes ("PST", "IST") are no zone names of the database.
const ianaZone = (name: string) => ianaZoneName(name) !== null;

/** A property's value in each VEVENT block as written (alarms inside an event are cut out first). */
function rawEventValues(text: string, name: string): string[] {
  const unfolded = text.replace(/\r\n?/g, "\n").replace(/\n[ \t]/g, "");
  return [...unfolded.matchAll(/^BEGIN:VEVENT\n([\s\S]*?)^END:VEVENT/gim)].map((block) => {
    const own = (block[1] ?? "").replace(/^BEGIN:([\s\S]*?)^END:.*$/gim, "");
    return new RegExp(`^${name}[^:\\n]*:(.*)$`, "im").exec(own)?.[1]?.trim() ?? "";
  });
}

/** The oracle's VEVENTs that should become drafts: not cancelled, with a start the oracle can read. */
function oracleEvents(text: string): { events: OracleEvent[] } {
  const parsed = ICAL.parse(text);
  const calendars = (Array.isArray(parsed[0]) ? parsed : [parsed]) as unknown[];
  ICAL.TimezoneService.reset();
  const events: OracleEvent[] = [];
  const rawStarts = rawEventValues(text, "DTSTART");
  const rawEnds = rawEventValues(text, "DTEND");
  let index = -1;
  for (const jcal of calendars) {
    const calendar = new ICAL.Component(jcal as ConstructorParameters<typeof ICAL.Component>[0]);
    for (const zone of calendar.getAllSubcomponents("vtimezone")) ICAL.TimezoneService.register(zone);
    for (const vevent of calendar.getAllSubcomponents("vevent")) {
      index += 1;
      if (String(vevent.getFirstPropertyValue("status") ?? "").toUpperCase() === "CANCELLED") continue;
      const tzid = (name: string) => {
        const value = vevent.getFirstProperty(name)?.getParameter("tzid");
        return typeof value === "string" ? value : null;
      };
      try {
        const start = vevent.getFirstPropertyValue("dtstart") as ICAL.Time | null;
        if (!start) continue;
        events.push({
          start,
          rawStart: rawStarts[index] ?? "",
          rawEnd: rawEnds[index] ?? "",
          startTzid: tzid("dtstart"),
          end: vevent.getFirstPropertyValue("dtend") as ICAL.Time | null,
          endTzid: tzid("dtend"),
          duration: vevent.getFirstPropertyValue("duration") as ICAL.Duration | null,
          summary: String(vevent.getFirstPropertyValue("summary") ?? ""),
        });
      } catch {
        // The oracle throws on a malformed start; our parser drops such an event.
      }
    }
  }
  return { events };
}

function formOf(time: ICAL.Time, tzid: string | null, raw: string): Form {
  if (time.isDate) return raw.length > 8 ? "date-time-under-value-date" : "same";
  if (!tzid || time.zone?.tzid === "UTC") return "same";
  // A zone the file defines is read from that definition by both.
  if (!ianaZone(tzid)) {
    if (ICAL.TimezoneService.has(tzid)) return "same";
    return windowsZoneToIana(tzid) ? "windows-zone" : "private-zone";
  }
  return ICAL.TimezoneService.has(tzid) ? "same" : "zone-without-definition";
}

// An ICAL.Time is read through its getters; a date has 0:0:0.
const wallText = (t: WallClock) => `${t.year}-${t.month}-${t.day} ${t.hour}:${t.minute}:${t.second}`;

function wallIn(zone: string, date: Date) {
  const parts = Object.fromEntries(
    new Intl.DateTimeFormat("en-US", { ...zoneClockFields, timeZone: zone })
      .formatToParts(date)
      .map((part) => [part.type, Number(part.value)]),
  );
  return wallText(parts as unknown as WallClock);
}

const utcWall = (date: Date) =>
  wallText({
    year: date.getUTCFullYear(),
    month: date.getUTCMonth() + 1,
    day: date.getUTCDate(),
    hour: date.getUTCHours(),
    minute: date.getUTCMinutes(),
    second: date.getUTCSeconds(),
  });

/** Our reading of one value, checked against the oracle's in the terms of the form. */
function expectSameTime(ours: Date | null, time: ICAL.Time, form: Form, tzid: string | null, label: string) {
  expect(ours, label).not.toBeNull();
  const date = ours as Date;
  switch (form) {
    case "same":
      if (time.isDate) expect(utcWall(date), label).toBe(wallText(time));
      else expect(date.toISOString(), label).toBe(time.toJSDate().toISOString());
      break;
    case "zone-without-definition":
      expect(wallIn(tzid as string, date), label).toBe(wallText(time));
      break;
    case "windows-zone":
      expect(wallIn(windowsZoneToIana(tzid as string) as string, date), label).toBe(wallText(time));
      break;
    case "private-zone":
      expect(utcWall(date), label).toBe(wallText(time));
      break;
    case "date-time-under-value-date":
      expect(utcWall(date).split(" ")[0], label).toBe(wallText(time).split(" ")[0]);
      break;
  }
}

describe("real-world files against the oracle", () => {
  const files = fixtureFiles();
  const formsSeen = new Set<Form>();

  it("has a fixture set to compare", () => {
    expect(files.length).toBeGreaterThanOrEqual(15);
  });

  it.each(files.map((file) => [file.name, file] as const))("%s", (_name, file) => {
    const drafts: EventDraft[] = parseIcs(file.text);
    // Our parser drops exactly the events whose start the oracle cannot read either.
    const { events } = oracleEvents(file.text);
    expect(drafts.length, "drafts").toBe(events.length);
    drafts.forEach((draft, i) => {
      const event = events[i] as OracleEvent;
      const label = `${file.name} #${i} ${event.summary}`;
      const startForm = formOf(event.start, event.startTzid, event.rawStart);
      formsSeen.add(startForm);
      expectSameTime(draft.start, event.start, startForm, event.startTzid, `${label} start`);
      expect(draft.allDay, `${label} all day`).toBe(event.start.isDate && startForm === "same");
      expect(draft.title, `${label} title`).toBe(cleanDraftTitle(event.summary));
      if (draft.allDay) {
        expect(draft.end, `${label} end`).toBeNull();
      } else if (event.end) {
        const endForm = formOf(event.end, event.endTzid, event.rawEnd);
        expectSameTime(draft.end, event.end, endForm, event.endTzid, `${label} end`);
      } else if (event.duration) {
        const minutes = Math.trunc(event.duration.toSeconds() / 60);
        expect(
          ((draft.end?.getTime() ?? NaN) - (draft.start as Date).getTime()) / 60_000,
          `${label} duration`,
        ).toBe(minutes);
      } else {
        expect(draft.end, `${label} end`).toBeNull();
      }
    });
  });

  it("meets every intended difference at least once", () => {
    // Every private zone of these files is defined in the file, which both readers now apply.
    expect([...formsSeen].sort()).toEqual(
      ["date-time-under-value-date", "same", "zone-without-definition"].sort(),
    );
  });
});

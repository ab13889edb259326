import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { parseIcsDateTime, parseIcsDuration, zonedWallToInstant } from "./index";
import { ZoneOffsets } from "./icsTime";

const savedTz = process.env.TZ;
beforeEach(() => {
  // The computer is in Mexico City (no daylight saving since 2022), so local fields differ from UTC.
  process.env.TZ = "America/Mexico_City";
  setTimeZoneOverride(null);
});
afterEach(() => {
  process.env.TZ = savedTz;
  setTimeZoneOverride(null);
});

const localFields = (d: Date) =>
  `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()} ${d.getHours()}:${String(d.getMinutes()).padStart(2, "0")}:${String(d.getSeconds()).padStart(2, "0")}`;

function read(value: string, tzid?: string) {
  const params = new Map(tzid === undefined ? [] : [["TZID", tzid]]);
  const result = parseIcsDateTime({ params, value });
  return (
    result && { allDay: result.allDay, wall: localFields(result.date), instant: result.date.toISOString() }
  );
}

describe("parseIcsDateTime", () => {
  it.each([
    // value, TZID, all day, wall clock shown
    ["20250310", undefined, true, "2025-3-10 0:00:00"],
    ["20250310", "Europe/Madrid", true, "2025-3-10 0:00:00"],
    ["20250310T090000", undefined, false, "2025-3-10 9:00:00"],
    ["20250310T0900", undefined, false, "2025-3-10 9:00:00"],
    ["  20250310T090015  ", undefined, false, "2025-3-10 9:00:15"],
    ["20250310T150000Z", undefined, false, "2025-3-10 9:00:00"],
    ["20250310T1500Z", undefined, false, "2025-3-10 9:00:00"],
    ["20250310T090000", "America/New_York", false, "2025-3-10 7:00:00"],
    ["20250310T090000", "america/new_york", false, "2025-3-10 7:00:00"],
    // A Windows zone name reads as its IANA zone.
    ["20250310T090000", "Eastern Standard Time", false, "2025-3-10 7:00:00"],
    // Not zone names: read as floating.
    ["20250310T090000", "PST", false, "2025-3-10 9:00:00"],
    ["20250310T090000", "/example.com/20250101_1/America/New_York", false, "2025-3-10 9:00:00"],
    ["20250310T090000", "+01:00", false, "2025-3-10 9:00:00"],
    ["20250310T090000", "", false, "2025-3-10 9:00:00"],
    // Out-of-range fields roll over.
    ["20251301", undefined, true, "2026-1-1 0:00:00"],
    ["20250230T250000", undefined, false, "2025-3-3 1:00:00"],
    ["20250310T087960", undefined, false, "2025-3-10 9:20:00"],
    // Years below 100 stay what they are.
    ["00250310", undefined, true, "25-3-10 0:00:00"],
  ])("%s with TZID %s", (value, tzid, allDay, wall) => {
    expect(read(value, tzid)).toMatchObject({ allDay, wall });
  });

  it("takes years below 100 as written in UTC values too", () => {
    expect(read("00250310T120000Z")?.instant).toBe("0025-03-10T12:00:00.000Z");
  });

  it.each([
    "2025-03-10T09:00:00",
    "2025-03-10",
    "20250310T09",
    "20250310T09000",
    "20250310T090000z",
    "20250310t090000",
    "20250310Z",
    "20250310T",
    "20250310T090000.5Z",
    "20250310T090000+0100",
    "2025031",
    "２０２５０３１０",
    "",
  ])("reads %j as absent", (value) => {
    expect(read(value)).toBeNull();
  });

  it("shows UTC and zoned instants in the display zone, floating and all-day values as written", () => {
    setTimeZoneOverride("Europe/Madrid");
    expect(read("20250310T090000", "America/New_York")?.wall).toBe("2025-3-10 14:00:00");
    expect(read("20250310T130000Z")?.wall).toBe("2025-3-10 14:00:00");
    expect(read("20250310T090000")?.wall).toBe("2025-3-10 9:00:00");
    expect(read("20250310")?.wall).toBe("2025-3-10 0:00:00");
  });
});

describe("zonedWallToInstant", () => {
  const wall = (year: number, month: number, day: number, hour: number, minute = 0) => ({
    year,
    month,
    day,
    hour,
    minute,
    second: 0,
  });

  it.each([
    ["an ordinary New York morning", wall(2025, 3, 10, 9), "America/New_York", "2025-03-10T13:00:00.000Z"],
    // 02:30 does not exist on 9 March 2025 in New York; the two passes land on 01:30 EST.
    [
      "the spring-forward gap in New York",
      wall(2025, 3, 9, 2, 30),
      "America/New_York",
      "2025-03-09T06:30:00.000Z",
    ],
    ["just after the gap", wall(2025, 3, 9, 3, 0), "America/New_York", "2025-03-09T07:00:00.000Z"],
    // 01:30 happens twice on 2 November 2025; the two passes take the first (EDT).
    [
      "the autumn overlap in New York",
      wall(2025, 11, 2, 1, 30),
      "America/New_York",
      "2025-11-02T05:30:00.000Z",
    ],
    // East of UTC the gap resolves the other way: 02:30 in Berlin on 30 March becomes 03:30 CEST.
    [
      "the spring-forward gap in Berlin",
      wall(2025, 3, 30, 2, 30),
      "Europe/Berlin",
      "2025-03-30T01:30:00.000Z",
    ],
    ["the autumn overlap in Berlin", wall(2025, 10, 26, 2, 30), "Europe/Berlin", "2025-10-26T01:30:00.000Z"],
    ["a half-hour zone", wall(2025, 3, 10, 9), "Asia/Kolkata", "2025-03-10T03:30:00.000Z"],
  ])("%s", (_name, parts, zone, instant) => {
    expect(zonedWallToInstant(parts, zone)?.toISOString()).toBe(instant);
  });

  it.each([
    ["a Windows zone name", "W. Europe Standard Time", "2025-03-10T08:00:00.000Z"],
    ["a Windows name in other letter case", "pacific standard time", "2025-03-10T16:00:00.000Z"],
    ["a database name in other letter case", "europe/berlin", "2025-03-10T08:00:00.000Z"],
    ["a Windows name in summer time", "Eastern Standard Time", "2025-03-10T13:00:00.000Z"],
  ])("reads %s", (_name, zone, instant) => {
    expect(zonedWallToInstant(wall(2025, 3, 10, 9), zone)?.toISOString()).toBe(instant);
  });

  it.each(["Nowhere Standard Time", "PST", "IST", "+01:00"])("yields null for %s", (zone) => {
    expect(zonedWallToInstant(wall(2025, 3, 10, 9), zone)).toBeNull();
  });
});

describe("ZoneOffsets", () => {
  it("keeps the offsets of whole minutes apart from those of other instants", () => {
    // 1 July 2025 counted in minutes is, counted in milliseconds, a morning of January 1970.
    const july = Date.UTC(2025, 6, 1);
    const offsets = new ZoneOffsets();
    const asked = [july / 60_000, july, july + 1, july / 60_000];
    expect(asked.map((ms) => offsets.at(ms, "America/New_York"))).toEqual([-300, -240, -240, -300]);
  });
});

describe("parseIcsDuration", () => {
  it.each<[string, number | null]>([
    ["PT1H30M", 90],
    ["P1W", 7 * 1440],
    ["P1DT2H", 1440 + 120],
    ["P2W3DT4H5M6S", (14 + 3) * 1440 + 245],
    ["PT90S", 0],
    ["PT15M59S", 15],
    [" PT45M ", 45],
    ["P", 0],
    ["PT", 0],
    ["-PT15M", null],
    ["+PT15M", null],
    ["P1Y", null],
    ["P1M", null],
    ["PT1.5H", null],
    ["pt1h", null],
    ["PT1M1H", null],
    ["P1D1W", null],
    ["1H", null],
    ["", null],
  ])("%j is %s minutes", (value, minutes) => {
    expect(parseIcsDuration(value)).toBe(minutes);
  });
});

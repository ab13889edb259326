import { afterEach, describe, expect, it } from "vitest";
import { formatDuration } from "./format";
import {
  activeTimeZone,
  canonicalTimeZone,
  zoneOffsetMinutes,
  formatGmtOffset,
  fromZoneTime,
  setTimeZoneOverride,
  systemTimeZone,
  toApiTime,
  toZoneTime,
  zoneClockFields,
} from "./zone";

afterEach(() => setTimeZoneOverride(null));

const fields = (d: Date) => [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes()];

describe("display zone", () => {
  it("an override equal to the system zone is no override", () => {
    process.env.TZ = "America/Mexico_City";
    setTimeZoneOverride(systemTimeZone());
    expect(activeTimeZone()).toBe("America/Mexico_City");
    const d = new Date(2026, 2, 3, 9);
    expect(toZoneTime(d)).not.toBe(d);
    expect(fromZoneTime(d).getTime()).toBe(d.getTime());
  });

  it("shifts both ways between a Mexico City computer and a Madrid display zone", () => {
    process.env.TZ = "America/Mexico_City";
    setTimeZoneOverride("Europe/Madrid");
    expect(activeTimeZone()).toBe("Europe/Madrid");
    expect(fields(toZoneTime("2025-03-03T15:00:00Z"))).toEqual([2025, 3, 3, 16, 0]);
    expect(toApiTime(new Date(2025, 2, 3, 16, 0))).toBe("2025-03-03T15:00:00.000Z");
  });

  it("maps a wall-clock time in the spring-forward gap to an instant", () => {
    process.env.TZ = "UTC";
    setTimeZoneOverride("America/New_York");
    const instant = fromZoneTime(new Date(2026, 2, 8, 2, 30));
    expect(Number.isNaN(instant.getTime())).toBe(false);
    expect(["2026-03-08T06:30:00.000Z", "2026-03-08T07:30:00.000Z"]).toContain(instant.toISOString());
  });

  it.each([
    ["Asia/Kolkata", "GMT+05:30"],
    ["UTC", "GMT+00:00"],
    ["America/Mexico_City", "GMT-06:00"],
  ])("formatGmtOffset(%s)", (zone, text) => {
    expect(formatGmtOffset(zone, Date.UTC(2026, 0, 15))).toBe(text);
  });

  it.each([
    [45, "45 min"],
    [120, "2 h"],
    [125, "2 h 5 min"],
  ])("formatDuration(%d)", (minutes, text) => {
    expect(formatDuration(minutes)).toBe(text);
  });
});

describe("zoneOffsetMinutes in the first centuries", () => {
  it.each([
    [0, "Europe/Madrid"],
    [1, "UTC"],
    [99, "America/New_York"],
    [100, "Asia/Tokyo"],
    [2025, "Europe/Madrid"],
  ])("year %i in %s gives the zone's offset, not one of 19xx", (year, zone) => {
    const ms = new Date(Date.UTC(2000, 6, 1, 12)).setUTCFullYear(year);
    const offset = zoneOffsetMinutes(ms, zone);
    expect(Math.abs(offset)).toBeLessThan(15 * 60);
    // The zone's local fields at that instant, read back, name the same day of the same year.
    const local = new Date(ms + offset * 60_000);
    expect(local.getUTCFullYear()).toBe(year);
  });

  it("one zone's spellings share one answer", () => {
    const ms = Date.UTC(2025, 0, 15, 12);
    expect(zoneOffsetMinutes(ms, "europe/BERLIN")).toBe(zoneOffsetMinutes(ms, "Europe/Berlin"));
    expect(canonicalTimeZone("europe/BERLIN")).toBe("Europe/Berlin");
    expect(canonicalTimeZone("Nowhere/Land")).toBeNull();
  });
});

describe("zoneOffsetMinutes read from the formatter's text", () => {
  // The reading by named parts, which the faster reading of the text must always agree with.
  function offsetsByParts(zone: string): (ms: number) => number {
    const formatter = new Intl.DateTimeFormat("en-US", { ...zoneClockFields, timeZone: zone });
    return (ms) => {
      const parts = formatter.formatToParts(ms);
      const get = (type: string) => Number(parts.find((part) => part.type === type)?.value);
      const bc = parts.some((part) => part.type === "era" && part.value.startsWith("B"));
      const asUtc = new Date(0);
      asUtc.setUTCFullYear(bc ? 1 - get("year") : get("year"), get("month") - 1, get("day"));
      asUtc.setUTCHours(get("hour") % 24, get("minute"), get("second"), 0);
      return Math.round((asUtc.getTime() - Math.floor(ms / 1000) * 1000) / 60_000);
    };
  }

  const at = (year: number, month: number, day: number, hour = 12, minute = 0, second = 0, ms = 0) =>
    new Date(Date.UTC(2000, month - 1, day, hour, minute, second, ms)).setUTCFullYear(year);

  it("agrees in every zone the date library knows, across eras, old local times and clock changes", () => {
    const instants = [
      at(-50, 6, 1),
      at(0, 12, 31, 23, 59, 59),
      at(1, 1, 1, 0, 0, 0), // first hours of the common era: some zones still show 1 BC
      at(1, 1, 2, 23, 59, 59, 999),
      at(1, 1, 3),
      at(99, 12, 31, 20),
      at(1800, 3, 1, 3, 17, 41), // local mean times, offsets in seconds
      at(1883, 11, 18, 17),
      at(1918, 4, 1),
      at(1945, 8, 15),
      at(1969, 12, 31, 23, 59, 59, 500),
      at(2025, 3, 9, 6, 59, 59),
      at(2025, 3, 9, 7),
      at(2025, 3, 30, 0, 59, 59),
      at(2025, 3, 30, 1),
      at(2025, 10, 5, 15, 30),
      at(2025, 11, 2, 6),
      at(9999, 12, 31, 23, 59, 59),
      at(275_000, 1, 1),
    ];
    const disagreements: string[] = [];
    for (const zone of Intl.supportedValuesOf("timeZone")) {
      const offsetByParts = offsetsByParts(zone);
      for (const ms of instants) {
        const byParts = offsetByParts(ms);
        const offset = zoneOffsetMinutes(ms, zone);
        if (offset !== byParts) disagreements.push(`${zone} at ${ms}: ${offset}, by parts ${byParts}`);
      }
    }
    expect(disagreements).toEqual([]);
  });
});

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

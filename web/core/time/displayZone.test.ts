import { afterEach, beforeEach, describe, expect, it } from "vitest";
import {
  activeTimeZone,
  fromZoneTime,
  setTimeZoneOverride,
  toApiTime,
  toZoneTime,
  zoneOffsetMinutes,
} from "./zone";

const savedTz = process.env.TZ;
beforeEach(() => setTimeZoneOverride(null));
afterEach(() => {
  setTimeZoneOverride(null);
  process.env.TZ = savedTz;
});

const wallClock = (d: Date) =>
  `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()} ${d.getHours()}:${String(d.getMinutes()).padStart(2, "0")}`;

describe("display zone across daylight-saving changes", () => {
  // The computer is in Mexico City (no daylight saving since 2022); the display zone is New York.
  it.each([
    ["before spring forward", "2026-03-08T06:59:00Z", "2026-3-8 1:59"],
    ["after spring forward", "2026-03-08T07:00:00Z", "2026-3-8 3:00"],
    ["first 1:30 of fall back", "2026-11-01T05:30:00Z", "2026-11-1 1:30"],
    ["second 1:30 of fall back", "2026-11-01T06:30:00Z", "2026-11-1 1:30"],
    ["summer", "2026-07-01T16:00:00Z", "2026-7-1 12:00"],
  ])("%s: %s shows as %s", (_name, instant, shown) => {
    process.env.TZ = "America/Mexico_City";
    setTimeZoneOverride("America/New_York");
    expect(activeTimeZone()).toBe("America/New_York");
    expect(wallClock(toZoneTime(instant))).toBe(shown);
  });

  it("sends every unambiguous wall-clock time back as the instant it came from", () => {
    process.env.TZ = "America/Mexico_City";
    setTimeZoneOverride("America/New_York");
    for (const instant of [
      "2026-03-08T06:59:00.000Z",
      "2026-03-08T07:00:00.000Z",
      "2026-07-01T16:00:00.000Z",
    ]) {
      expect(toApiTime(toZoneTime(instant))).toBe(instant);
    }
  });

  it("maps a time in the display zone's gap and a repeated hour to real instants", () => {
    process.env.TZ = "America/Mexico_City";
    setTimeZoneOverride("America/New_York");
    const gap = fromZoneTime(new Date(2026, 2, 8, 2, 30));
    expect(["2026-03-08T06:30:00.000Z", "2026-03-08T07:30:00.000Z"]).toContain(gap.toISOString());
    const repeated = fromZoneTime(new Date(2026, 10, 1, 1, 30));
    expect(["2026-11-01T05:30:00.000Z", "2026-11-01T06:30:00.000Z"]).toContain(repeated.toISOString());
  });

  it("follows the display zone, not the computer's own change", () => {
    // Madrid moves its clocks on 29 March 2026; Kolkata never does.
    process.env.TZ = "Europe/Madrid";
    setTimeZoneOverride("Asia/Kolkata");
    expect(wallClock(toZoneTime("2026-03-28T12:00:00Z"))).toBe("2026-3-28 17:30");
    expect(wallClock(toZoneTime("2026-03-30T12:00:00Z"))).toBe("2026-3-30 17:30");
    expect(toApiTime(new Date(2026, 2, 30, 17, 30))).toBe("2026-03-30T12:00:00.000Z");
    expect(zoneOffsetMinutes(Date.UTC(2026, 2, 28, 12), "Europe/Madrid")).toBe(60);
    expect(zoneOffsetMinutes(Date.UTC(2026, 2, 30, 12), "Europe/Madrid")).toBe(120);
  });

  it("without an override every conversion is a plain copy in the computer's zone", () => {
    process.env.TZ = "Europe/Madrid";
    setTimeZoneOverride("");
    expect(activeTimeZone()).toBe("Europe/Madrid");
    const d = new Date(2026, 2, 29, 12);
    expect(toZoneTime(d).getTime()).toBe(d.getTime());
    expect(fromZoneTime(d)).not.toBe(d);
    expect(toApiTime(d)).toBe(d.toISOString());
  });
});

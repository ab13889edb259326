import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { zoneNow } from "@/core/time";
import { setSystemZone } from "@/test/calendarI18n";
import {
  availabilityDefaults,
  availabilityOptionsKey,
  optionsToStore,
  readAvailabilityOptions,
  writeAvailabilityOptions,
  type AvailabilityOptions,
  type AvailabilityRange,
} from "./options";
import { availabilityRequest, openingMinute } from "./request";

beforeAll(() => setSystemZone("America/Mexico_City"));
afterEach(() => void vi.useRealTimers());

const requestAt = (now: string, change: Partial<AvailabilityOptions> = {}) => {
  vi.useFakeTimers({ now: Date.parse(now) });
  return availabilityRequest({ ...availabilityDefaults, ...change }, openingMinute(zoneNow()));
};

describe("the availability request", () => {
  it.each<[string, string, AvailabilityRange, string]>([
    ["a Monday", "2026-12-14T10:30:45.123-06:00", "week", "2026-12-21T06:00:00.000Z"],
    ["a Sunday", "2026-12-20T23:59:10-06:00", "week", "2026-12-21T06:00:00.000Z"],
    ["a Wednesday", "2026-12-16T08:00:00-06:00", "week", "2026-12-21T06:00:00.000Z"],
    ["a Sunday", "2026-12-20T10:00:00-06:00", "today", "2026-12-21T06:00:00.000Z"],
    ["a Sunday", "2026-12-20T10:00:00-06:00", "days3", "2026-12-23T06:00:00.000Z"],
    ["a Sunday", "2026-12-20T10:00:00-06:00", "days14", "2027-01-03T06:00:00.000Z"],
  ])("on %s (%s) with %s ends at %s", (_, now, range, end) => {
    const request = requestAt(now, { range });
    expect(request?.end).toBe(end);
    expect(Date.parse(request!.start) % 60_000).toBe(0);
  });

  it("starts at the opening minute and sends the working hours only when they are on", () => {
    expect(requestAt("2026-12-14T10:30:45-06:00", { buffer: 15, minMinutes: 60 })).toEqual({
      start: "2026-12-14T16:30:00.000Z",
      end: "2026-12-21T06:00:00.000Z",
      tz: "America/Mexico_City",
      min_minutes: 60,
      buffer_before: 15,
      buffer_after: 15,
      working_hours: 1,
      weekdays_only: 1,
      work_from: "09:00",
      work_to: "18:00",
    });
    const anyHour = requestAt("2026-12-14T10:30:45-06:00", {
      workingHoursOnly: false,
      workFrom: "18:00",
      workTo: "09:00",
    });
    expect(anyHour).toMatchObject({ working_hours: 0, weekdays_only: 0 });
    expect(anyHour).not.toHaveProperty("work_from");
  });
});

describe("the stored options", () => {
  const storage = (value: string | null) => ({ getItem: () => value });

  it.each<[string | null, Partial<AvailabilityOptions>]>([
    [null, {}],
    ["{not json", {}],
    ["[1,2]", {}],
    ['"week"', {}],
    ['{"range":"days3","format":"compact"}', { range: "days3", format: "compact" }],
    ['{"range":"month","minMinutes":45,"buffer":"10","workingHoursOnly":"yes"}', {}],
    ['{"workFrom":"18:00","workTo":"09:00","buffer":10}', { buffer: 10 }],
  ])("read from %j", (stored, read) => {
    expect(readAvailabilityOptions(storage(stored))).toEqual({ ...availabilityDefaults, ...read });
  });

  it("sends nothing for 18:00 to 09:00 and keeps the last valid hours", () => {
    const stored = { ...availabilityDefaults, workFrom: "08:00", workTo: "17:00" };
    const edited = { ...stored, workFrom: "18:00", workTo: "09:00", format: "compact" as const };
    expect(availabilityRequest(edited, new Date())).toBeNull();
    expect(optionsToStore(edited, stored)).toEqual({ ...edited, workFrom: "08:00", workTo: "17:00" });
    expect(optionsToStore({ ...edited, workTo: "19:30" }, stored)).toEqual({ ...edited, workTo: "19:30" });
  });

  it("writes the whole object, and a storage that refuses changes nothing", () => {
    const written = new Map<string, string>();
    writeAvailabilityOptions({ setItem: (k, v) => void written.set(k, v) }, availabilityDefaults);
    expect(JSON.parse(written.get(availabilityOptionsKey)!)).toEqual(availabilityDefaults);
    const full = {
      setItem: () => {
        throw new DOMException("full", "QuotaExceededError");
      },
    };
    expect(() => writeAvailabilityOptions(full, availabilityDefaults)).not.toThrow();
  });
});

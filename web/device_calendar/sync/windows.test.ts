import { afterEach, describe, expect, it, vi } from "vitest";
import { monthWindows, sameDateYearsLater, toUpload } from "./windows";

// Local times are read in the zone the test sets; each case names its own.
function inZone<T>(zone: string, run: () => T): T {
  vi.stubEnv("TZ", zone);
  try {
    return run();
  } finally {
    vi.unstubAllEnvs();
  }
}

afterEach(() => vi.unstubAllEnvs());

const iso = (ms: number) => new Date(ms).toISOString();

describe("month windows", () => {
  it.each([
    {
      zone: "Europe/Berlin",
      start: "2024-01-15T10:30:00.000Z",
      end: "2024-04-01T00:00:00+02:00",
      windows: [
        ["2024-01-15T10:30:00.000Z", "2024-01-31T23:00:00.000Z"],
        ["2024-01-31T23:00:00.000Z", "2024-02-29T23:00:00.000Z"],
        ["2024-02-29T23:00:00.000Z", "2024-03-31T22:00:00.000Z"],
      ],
    },
    {
      // Clocks went from 00:00 to 01:00 on 4 November 2018: that month starts at 01:00 local.
      zone: "America/Sao_Paulo",
      start: "2018-10-20T12:00:00.000Z",
      end: "2018-11-10T00:00:00.000Z",
      windows: [
        ["2018-10-20T12:00:00.000Z", "2018-11-01T03:00:00.000Z"],
        ["2018-11-01T03:00:00.000Z", "2018-11-10T00:00:00.000Z"],
      ],
    },
    { zone: "UTC", start: "2024-05-01T00:00:00.000Z", end: "2024-05-01T00:00:00.000Z", windows: [] },
  ])("cut at local month starts in $zone", ({ zone, start, end, windows }) => {
    inZone(zone, () => {
      const cut = monthWindows(Date.parse(start), Date.parse(end)).map((w) => [iso(w.from), iso(w.to)]);
      expect(cut).toEqual(windows);
    });
  });

  it.each([
    { zone: "Europe/Berlin", now: "2024-02-29T12:00:00+01:00", end: "2026-03-01T00:00:00+01:00" },
    { zone: "Europe/Berlin", now: "2024-07-10T23:30:00+02:00", end: "2026-07-10T00:00:00+02:00" },
    { zone: "America/Sao_Paulo", now: "2016-11-04T12:00:00-02:00", end: "2018-11-04T01:00:00-02:00" },
  ])("ends at local midnight of the same date two years on ($now)", ({ zone, now, end }) => {
    inZone(zone, () => expect(iso(sameDateYearsLater(Date.parse(now), 2))).toBe(iso(Date.parse(end))));
  });
});

describe("upload records", () => {
  it("sends instants with milliseconds and all-day events as local dates", () => {
    const base = { calendar_id: "c", description: null, id: "u:1", location: "Room", title: null };
    expect(
      toUpload({
        ...base,
        all_day: false,
        begin: Date.UTC(2024, 4, 10, 8),
        end: Date.UTC(2024, 4, 10, 9, 30),
      }),
    ).toEqual({
      all_day: false,
      calendar_id: "c",
      description: null,
      ends_at: "2024-05-10T09:30:00.000Z",
      id: "u:1",
      location: "Room",
      starts_at: "2024-05-10T08:00:00.000Z",
      title: null,
    });
    const day = toUpload({
      ...base,
      all_day: true,
      begin: Date.UTC(2024, 4, 10),
      end: Date.UTC(2024, 4, 11),
    });
    expect([day.starts_at, day.ends_at]).toEqual(["2024-05-10", "2024-05-11"]);
    expect(Object.keys(day)).toEqual([
      "all_day",
      "calendar_id",
      "description",
      "ends_at",
      "id",
      "location",
      "starts_at",
      "title",
    ]);
  });
});

import { afterEach, describe, expect, it } from "vitest";
import type { CalendarView } from "@/core/store/preferencesSlice";
import { firstGridRange } from "./gridRange";

const savedTz = process.env.TZ;
afterEach(() => {
  if (savedTz === undefined) delete process.env.TZ;
  else process.env.TZ = savedTz;
});

const local = (d: Date) =>
  `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")} ` +
  `${String(d.getHours()).padStart(2, "0")}:${String(d.getMinutes()).padStart(2, "0")}`;

describe("the period each view opens on", () => {
  // New York moves its clocks on 8 March and 1 November 2026: every bound is still a local midnight.
  it.each<[CalendarView, [number, number, number], string, string]>([
    ["month", [2026, 11, 17], "2026-11-29 00:00", "2027-01-10 00:00"],
    ["month", [2026, 10, 3], "2026-11-01 00:00", "2026-12-13 00:00"],
    ["month", [2026, 2, 31], "2026-03-01 00:00", "2026-04-12 00:00"],
    ["week", [2027, 0, 1], "2026-12-27 00:00", "2027-01-03 00:00"],
    ["week", [2026, 2, 8], "2026-03-08 00:00", "2026-03-15 00:00"],
    ["day", [2026, 2, 8], "2026-03-08 00:00", "2026-03-09 00:00"],
    ["day", [2026, 10, 1], "2026-11-01 00:00", "2026-11-02 00:00"],
    ["agenda", [2026, 1, 10], "2026-02-01 00:00", "2026-03-01 00:00"],
    ["year", [2026, 11, 31], "2026-01-01 00:00", "2027-01-01 00:00"],
  ])("%s on %j: %s to %s", (view, [y, m, d], start, end) => {
    process.env.TZ = "America/New_York";
    const range = firstGridRange(view, new Date(y, m, d, 23, 59));
    expect([local(range.start), local(range.end)]).toEqual([start, end]);
  });
});

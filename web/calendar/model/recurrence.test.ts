import { describe, expect, it } from "vitest";
import { setSystemZone } from "@/test/calendarI18n";
import type { Recurrence } from "./records";
import {
  clampRecurrenceCount,
  clampRecurrenceInterval,
  recurrenceFromPreset,
  toggleRecurrenceDay,
  weekdayCodeOf,
} from "./recurrence";

// The rule the service derives from the structure, written out so it can be held against RFC 5545's
// recur grammar: FREQ first, COUNT and UNTIL never together, BYDAY a list of weekday codes. The grammar
// below also holds the service's bounds: INTERVAL 1 to 99, COUNT 1 to 730.
function rruleOf(r: Recurrence): string {
  const parts = [`FREQ=${r.freq.toUpperCase()}`, `INTERVAL=${r.interval}`];
  if (r.by_day.length) parts.push(`BYDAY=${r.by_day.join(",")}`);
  if (r.count !== null) parts.push(`COUNT=${r.count}`);
  if (r.until !== null) parts.push(`UNTIL=${r.until.replaceAll("-", "")}`);
  return parts.join(";");
}
const weekday = "(?:SU|MO|TU|WE|TH|FR|SA)";
const recurGrammar = new RegExp(
  `^FREQ=(?:DAILY|WEEKLY|MONTHLY|YEARLY);INTERVAL=[1-9][0-9]?(?:;BYDAY=${weekday}(?:,${weekday})*)?` +
    `(?:;COUNT=(?:[1-9][0-9]?|[1-6][0-9]{2}|7[0-2][0-9]|730)|;UNTIL=[0-9]{8})?$`,
);

describe("recurrenceFromPreset", () => {
  const sunday = new Date(2026, 10, 15, 10, 0);
  const wednesday = new Date(2026, 10, 18, 23, 30);
  it.each([
    ["none", sunday, null],
    ["daily", sunday, "FREQ=DAILY;INTERVAL=1"],
    ["weekly", sunday, "FREQ=WEEKLY;INTERVAL=1;BYDAY=SU"],
    ["weekly", wednesday, "FREQ=WEEKLY;INTERVAL=1;BYDAY=WE"],
    ["custom", wednesday, "FREQ=WEEKLY;INTERVAL=1;BYDAY=WE"],
    ["something else", sunday, "FREQ=WEEKLY;INTERVAL=1;BYDAY=SU"],
    ["weekdays", sunday, "FREQ=WEEKLY;INTERVAL=1;BYDAY=MO,TU,WE,TH,FR"],
    ["monthly", sunday, "FREQ=MONTHLY;INTERVAL=1"],
    ["yearly", sunday, "FREQ=YEARLY;INTERVAL=1"],
  ])("%s from %s", (preset, start, rule) => {
    const r = recurrenceFromPreset(preset, start);
    if (rule === null) return expect(r).toBeNull();
    expect(r).not.toBeNull();
    const text = rruleOf(r!);
    expect(text).toBe(rule);
    expect(text).toMatch(recurGrammar);
    expect([r!.count, r!.until]).toEqual([null, null]);
    expect(r!.by_day.length > 0).toBe(r!.freq === "weekly");
  });

  it("takes the local weekday, east and west of UTC", () => {
    for (const zone of ["Pacific/Auckland", "America/Los_Angeles"]) {
      setSystemZone(zone);
      expect(weekdayCodeOf(new Date(2026, 10, 15, 0, 5))).toBe("SU");
      expect(weekdayCodeOf(new Date(2026, 10, 15, 23, 55))).toBe("SU");
    }
    expect(weekdayCodeOf(new Date(Number.NaN))).toBe("MO");
  });
});

describe("custom rule controls", () => {
  it.each([
    [["WE"], "WE", ["WE"]],
    [["MO", "WE"], "MO", ["WE"]],
    [["FR", "MO"], "SU", ["SU", "MO", "FR"]],
    [["SA"], "TU", ["TU", "SA"]],
  ] as const)("toggling %j with %s gives %j", (days, code, expected) => {
    expect(toggleRecurrenceDay(days, code)).toEqual(expected);
  });

  it.each([
    [0, 1, 1],
    [-3, 1, 1],
    [1.4, 1, 1],
    [1.5, 2, 2],
    [99.4, 99, 99],
    [100, 99, 100],
    [730.2, 99, 730],
    [5000, 99, 730],
    [Number.NaN, 1, 1],
  ])("steppers clamp %d to interval %d and count %d", (n, interval, count) => {
    expect(clampRecurrenceInterval(n)).toBe(interval);
    expect(clampRecurrenceCount(n)).toBe(count);
  });

  it("custom rules with an end still follow the grammar", () => {
    const rule = { ...recurrenceFromPreset("custom", new Date(2026, 10, 15))!, interval: 99 };
    for (const typed of [9999, 730, 1, 0]) {
      expect(rruleOf({ ...rule, count: clampRecurrenceCount(typed) })).toMatch(recurGrammar);
    }
    expect(rruleOf({ ...rule, until: "2027-01-31" })).toMatch(recurGrammar);
  });

  it("the grammar refuses counts and intervals out of bounds", () => {
    for (const rule of ["COUNT=731", "COUNT=0", "COUNT=9999"]) {
      expect(`FREQ=DAILY;INTERVAL=1;${rule}`).not.toMatch(recurGrammar);
    }
    expect("FREQ=DAILY;INTERVAL=100").not.toMatch(recurGrammar);
    expect("FREQ=DAILY;INTERVAL=1;COUNT=730").toMatch(recurGrammar);
  });
});

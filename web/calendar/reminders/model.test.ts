import { afterEach, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone } from "@/test/calendarI18n";
import {
  clampReminderList,
  customReminderMinutes,
  eventReminderMinutes,
  groupReminderRows,
  localDayNumber,
  normalizeReminderMinutes,
  parseTimeOfDay,
  reminderAnchor,
  reminderInstantMs,
  reminderTimeFor,
  toggleDefaultReminder,
  type CustomReminder,
  type ReminderAnchor,
} from "./model";

afterEach(() => setTimeZoneOverride(null));

const timed = (y: number, m: number, d: number, h = 10): ReminderAnchor => ({
  allDay: false,
  start: new Date(y, m - 1, d, h, 0),
});
const allDay = (y: number, m: number, d: number): ReminderAnchor => ({
  allDay: true,
  start: new Date(y, m - 1, d),
});
const ask = (
  amount: number,
  unit: CustomReminder["unit"],
  time = "10:00",
  daily = false,
): CustomReminder => ({
  amount,
  unit,
  time,
  daily,
});

describe("lists", () => {
  it.each([
    [[60, 60, 30.5, -5, 50000, 0], false, [60, 0]],
    [[-540, -1440, 0], true, [0, -540]],
    [[40320, 40321, -1439, "15", null, 15], true, [40320, 15, -1439]],
    ["not a list", false, []],
  ])("clampReminderList(%j, %s)", (list, isAllDay, expected) => {
    expect(clampReminderList(list, isAllDay)).toEqual(expected);
  });

  it("keeps the 31 earliest of 40 reminders", () => {
    const forty = Array.from({ length: 40 }, (_, i) => i * 10);
    expect(clampReminderList(forty, false)).toEqual(forty.slice(9).reverse());
  });

  it.each([
    [15, [15]],
    [
      [10, 0, -5, 10, 1440, 2.5, "30"],
      [1440, 10],
    ],
    [null, []],
  ])("normalizeReminderMinutes(%j)", (value, expected) => {
    expect(normalizeReminderMinutes(value)).toEqual(expected);
  });

  it("toggles a default on and off", () => {
    expect(toggleDefaultReminder([10, 60], 30)).toEqual([60, 30, 10]);
    expect(toggleDefaultReminder([10, 60], 60)).toEqual([10]);
  });

  it.each([
    [{ all_day: true, reminder_minutes: null }, []],
    [{ all_day: true, reminder_minutes: undefined }, []],
    [{ all_day: true, reminder_minutes: [-540, 900] }, [900, -540]],
    [{ all_day: false, reminder_minutes: [] }, []],
    [{ all_day: false, reminder_minutes: null }, [60, 10]],
    [{ all_day: false, reminder_minutes: [5, -540] }, [5]],
  ])("eventReminderMinutes(%j) with defaults [10, 60]", (event, expected) => {
    expect(eventReminderMinutes(event, [10, 60])).toEqual(expected);
  });

  it.each([
    ["9:05", [9, 5]],
    ["23:59", [23, 59]],
    ["24:00", null],
    ["9:5", null],
    ["12:60", null],
    ["123:00", null],
    ["", null],
  ])("parseTimeOfDay(%j)", (text, expected) => {
    expect(parseTimeOfDay(text)).toEqual(expected);
  });
});

describe.each(["America/Mexico_City", "UTC", "Asia/Kolkata", "Pacific/Auckland"])(
  "customReminderMinutes in %s",
  (zone) => {
    it.each([
      // anchor kind (event on 10 March 2026 at 10:00), request, result
      ["timed", ask(10, "minutes"), { minutes: [10] }],
      ["timed", ask(0, "minutes"), { minutes: [0] }],
      ["timed", ask(672, "hours"), { minutes: [40320] }],
      ["timed", ask(40321, "minutes"), { problem: "tooEarly" }],
      ["timed", ask(1.5, "hours"), { problem: "invalid" }],
      ["timed", ask(Number.NaN, "days"), { problem: "invalid" }],
      ["timed", ask(-1, "days"), { problem: "invalid" }],
      ["timed", ask(1, "days", "24:00"), { problem: "invalid" }],
      ["timed", ask(1, "days", "9:5"), { problem: "invalid" }],
      ["allDay", ask(10, "minutes"), { problem: "invalid" }],
      ["allDay", ask(1, "hours"), { problem: "invalid" }],
      ["timed", ask(2, "days", "18:00", true), { minutes: [2400, 960] }],
      ["timed", ask(0, "days", "09:00"), { minutes: [60] }],
      ["timed", ask(0, "days", "10:00"), { minutes: [0] }],
      ["timed", ask(0, "days", "23:59"), { problem: "afterStart" }],
      ["allDay", ask(0, "days", "23:59"), { minutes: [-1439] }],
      ["allDay", ask(1, "days", "09:00"), { minutes: [900] }],
      ["allDay", ask(2, "days", "09:00", true), { minutes: [2340, 900, -540] }],
      ["timed", ask(1e12, "weeks"), { problem: "tooEarly" }],
    ] as const)("%s, %j", (kind, request, expected) => {
      setSystemZone(zone);
      const anchor = kind === "timed" ? timed(2026, 3, 10) : allDay(2026, 3, 10);
      expect(customReminderMinutes(anchor, request)).toEqual(expected);
    });

    it("accepts four weeks at the event's time of day and refuses five", () => {
      setSystemZone(zone);
      // February has no daylight-saving change in these zones.
      const anchor = timed(2026, 2, 27);
      expect(customReminderMinutes(anchor, ask(4, "weeks", "10:00"))).toEqual({ minutes: [40320] });
      expect(customReminderMinutes(anchor, ask(5, "weeks", "10:00"))).toEqual({ problem: "tooEarly" });
      expect(customReminderMinutes(anchor, ask(28, "days", "10:01"))).toEqual({ minutes: [40319] });
    });
  },
);

describe("daylight-saving changes", () => {
  it.each([
    // zone, event day, expected lead of "1 day before at 18:00" for a 10:00 event
    ["America/New_York", [2026, 3, 8], 16 * 60 - 60],
    ["Europe/Madrid", [2026, 3, 29], 16 * 60 - 60],
    ["Europe/Madrid", [2026, 10, 25], 16 * 60 + 60],
    ["Pacific/Auckland", [2026, 4, 5], 16 * 60 + 60],
  ] as const)("a day reminder keeps its wall-clock time in %s", (zone, [y, m, d], lead) => {
    setSystemZone(zone);
    const anchor = timed(y, m, d);
    const result = customReminderMinutes(anchor, ask(1, "days", "18:00"));
    expect(result).toEqual({ minutes: [lead] });
    const at = reminderTimeFor(anchor, lead);
    expect([at.getDate(), at.getHours(), at.getMinutes()]).toEqual([d - 1, 18, 0]);
  });

  it("counts consecutive days one apart near UTC+12/+13", () => {
    setSystemZone("Pacific/Auckland");
    // Daylight time ends at 03:00 on 5 April 2026: that midnight is at +13, the next one at +12.
    const days = [4, 5, 6, 7].map((d) => localDayNumber(new Date(2026, 3, d, 12)));
    expect(days.map((n) => n - days[0]!)).toEqual([0, 1, 2, 3]);
    const rows = groupReminderRows(timed(2026, 4, 8, 10), customRun(timed(2026, 4, 8, 10), 4));
    expect(rows.map((r) => r.kind)).toEqual(["daily"]);
  });
});

function customRun(anchor: ReminderAnchor, days: number): number[] {
  const result = customReminderMinutes(anchor, ask(days, "days", "08:00", true));
  if (!("minutes" in result)) throw new Error(result.problem);
  return result.minutes;
}

describe("groupReminderRows", () => {
  it.each(["America/Los_Angeles", "Asia/Tokyo"])("groups runs of three or more days in %s", (zone) => {
    setSystemZone(zone);
    // May: no daylight-saving change in the days before
    const anchor = timed(2026, 5, 20, 10);
    const day = 1440;
    const at8 = (k: number) => k * day + 120; // k days before at 08:00
    const kinds = (list: number[]) =>
      groupReminderRows(anchor, list).map((r) =>
        r.kind === "daily" ? `daily×${r.minutes.length}` : "single",
      );
    expect(kinds([at8(3), at8(2), at8(1)])).toEqual(["daily×3"]);
    expect(kinds([at8(2), at8(1)])).toEqual(["single", "single"]);
    expect(kinds([at8(4), at8(3), at8(1), at8(0)])).toEqual(["single", "single", "single", "single"]);
    expect(kinds([at8(5), at8(4), at8(3), 30, 0])).toEqual(["daily×3", "single", "single"]);
    expect(kinds([at8(3), at8(2) + 30, at8(1)])).toEqual(["single", "single", "single"]);
    const [row] = groupReminderRows(anchor, [at8(3), at8(2), at8(1)]);
    expect(row).toMatchObject({ kind: "daily", time: "08:00", minutes: [at8(3), at8(2), at8(1)] });
  });
});

describe("reminderInstantMs", () => {
  it("fires all-day reminders on the display zone's clock", () => {
    setSystemZone("America/Mexico_City");
    const event = makeEvent({ all_day: true, starts_at: "2026-03-10", ends_at: "2026-03-11" });
    // one day before at 09:00 = 900 minutes before the day starts
    expect(new Date(reminderInstantMs(event, 900)).toISOString()).toBe("2026-03-09T15:00:00.000Z");
    setTimeZoneOverride("Europe/Madrid");
    expect(new Date(reminderInstantMs(event, 900)).toISOString()).toBe("2026-03-09T08:00:00.000Z");
    expect(reminderAnchor(event).start.getDate()).toBe(10);
  });

  it("fires timed reminders from the instant, whatever the zone", () => {
    setSystemZone("Asia/Kolkata");
    setTimeZoneOverride("America/Anchorage");
    const event = makeEvent({ starts_at: "2026-03-03T16:00:00Z" });
    expect(new Date(reminderInstantMs(event, 10)).toISOString()).toBe("2026-03-03T15:50:00.000Z");
    const anchor = reminderAnchor(event);
    expect([anchor.allDay, anchor.start.getHours()]).toEqual([false, 7]);
  });
});

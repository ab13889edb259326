import { afterEach, describe, expect, it, vi } from "vitest";
import { setTimeZoneOverride, toZoneTime } from "@/core/time/zone";
import { localDateText } from "@/calendar/model/allDay";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone } from "@/test/calendarI18n";
import {
  changeDate,
  changeEndTime,
  changeStartTime,
  defaultEventTimes,
  findOverlappingEvents,
  initialFormTimes,
  overlapRange,
  timeInputText,
  type FormTimes,
} from "./times";

// Every rule holds whatever the computer's zone and whatever display zone the user picked.
const zones: [string, string | null][] = [
  ["America/Mexico_City", null],
  ["UTC", "America/Mexico_City"],
  ["Pacific/Auckland", "America/Los_Angeles"],
  ["Asia/Kolkata", "Europe/Madrid"],
];

afterEach(() => {
  setTimeZoneOverride(null);
  vi.useRealTimers();
});

const wall = (d: Date) => `${localDateText(d)} ${timeInputText(d)}`;
const show = (times: FormTimes | null) => (times ? [wall(times.start), wall(times.end)] : null);

describe.each(zones)("in system zone %s with display zone %s", (system, display) => {
  const setZones = () => {
    setSystemZone(system);
    setTimeZoneOverride(display);
  };
  /** The instant at which the display zone's wall clock shows these fields. */
  const instantOf = (y: number, mo: number, d: number, h: number, mi: number) => {
    setZones();
    const probe = new Date(Date.UTC(y, mo - 1, d, h, mi));
    const shown = toZoneTime(probe);
    const drift =
      Date.UTC(y, mo - 1, d, h, mi) -
      Date.UTC(shown.getFullYear(), shown.getMonth(), shown.getDate(), shown.getHours(), shown.getMinutes());
    return new Date(probe.getTime() + drift);
  };

  it.each([
    // a proposed slot is kept; without one, the next full hour
    ["a slot at 14:30", [2026, 3, 3, 14, 30], true, ["2026-03-03 14:30", "2026-03-03 15:30"]],
    ["the button at 09:10", [2026, 3, 3, 9, 10], false, ["2026-03-03 10:00", "2026-03-03 11:00"]],
    ["the button at 23:20", [2026, 12, 31, 23, 20], false, ["2027-01-01 00:00", "2027-01-01 01:00"]],
  ] as const)("defaultEventTimes from %s", (_name, [y, mo, d, h, mi], fromSlot, expected) => {
    const at = instantOf(y, mo, d, h, mi);
    if (fromSlot) {
      expect(show(defaultEventTimes(at.toISOString()))).toEqual(expected);
    } else {
      vi.useFakeTimers({ toFake: ["Date"], now: at });
      expect(show(defaultEventTimes())).toEqual(expected);
    }
  });

  it("opens on the state's range only when its end is later, and on an event's own range", () => {
    const start = instantOf(2026, 3, 3, 9, 0).toISOString();
    const end = instantOf(2026, 3, 3, 12, 45).toISOString();
    expect(show(initialFormTimes({ start, end }))).toEqual(["2026-03-03 09:00", "2026-03-03 12:45"]);
    expect(show(initialFormTimes({ start, end: start }))).toEqual(["2026-03-03 09:00", "2026-03-03 10:00"]);
    const timed = makeEvent({ starts_at: start, ends_at: end });
    expect(show(initialFormTimes({ event: timed }))).toEqual(["2026-03-03 09:00", "2026-03-03 12:45"]);
    // a three-day all-day event keeps its dates and its span
    const allDay = makeEvent({ all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-06" });
    expect(show(initialFormTimes({ event: allDay }))).toEqual(["2026-03-03 00:00", "2026-03-06 00:00"]);
  });

  it("the date and time inputs follow the rules", () => {
    setZones();
    const times = { start: new Date(2026, 2, 3, 9, 30), end: new Date(2026, 2, 3, 11, 0) };
    const cases: [string, (t: FormTimes, text: string) => FormTimes | null, string, string[] | null][] = [
      // a new date keeps both times and the duration, also across a month end
      ["date", changeDate, "2026-03-31", ["2026-03-31 09:30", "2026-03-31 11:00"]],
      ["date", changeDate, "2027-1-2", ["2027-01-02 09:30", "2027-01-02 11:00"]],
      ["date", changeDate, "2026-00-12", null],
      ["date", changeDate, "2026-03", null],
      ["date", changeDate, "", null],
      ["date", changeDate, "2026-x-01", null],
      // a new start moves the end with it
      ["start", changeStartTime, "14:15", ["2026-03-03 14:15", "2026-03-03 15:45"]],
      ["start", changeStartTime, "23:00", ["2026-03-03 23:00", "2026-03-04 00:30"]],
      ["start", changeStartTime, "14", null],
      ["start", changeStartTime, "ab:10", null],
      ["start", changeStartTime, "", null],
      // an end at or before the start gives 15 minutes
      ["end", changeEndTime, "12:00", ["2026-03-03 09:30", "2026-03-03 12:00"]],
      ["end", changeEndTime, "09:30", ["2026-03-03 09:30", "2026-03-03 09:45"]],
      ["end", changeEndTime, "08:00", ["2026-03-03 09:30", "2026-03-03 09:45"]],
      ["end", changeEndTime, ":", null],
    ];
    for (const [name, rule, text, expected] of cases) {
      expect([name, text, show(rule(times, text))]).toEqual([name, text, expected]);
    }
  });

  it("the overlap warning keeps the timed events that cross the form's range", () => {
    setZones();
    const at = (h: number, m = 0) => instantOf(2026, 3, 3, h, m).toISOString();
    const form = { start: new Date(2026, 2, 3, 10, 0), end: new Date(2026, 2, 3, 11, 0), allDay: false };
    const events = [
      makeEvent({ id: 1, starts_at: at(9), ends_at: at(10) }), // ends as the form starts
      makeEvent({ id: 2, starts_at: at(9, 30), ends_at: at(10, 15) }),
      makeEvent({ id: 3, starts_at: at(10, 45), ends_at: at(12) }),
      makeEvent({ id: 4, starts_at: at(11), ends_at: at(12) }), // starts as the form ends
      makeEvent({ id: 5, starts_at: at(9), ends_at: at(13) }),
      makeEvent({ id: 6, all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" }),
      makeEvent({ id: 7, starts_at: at(10), ends_at: at(11) }), // the edited event itself
    ];
    const ids = (list: { id: number }[]) => list.map((e) => e.id);
    expect(ids(findOverlappingEvents(events, { ...form, eventId: 7 }))).toEqual([2, 3, 5]);
    expect(ids(findOverlappingEvents(events, form))).toEqual([2, 3, 5, 7]);
    expect(findOverlappingEvents(events, { ...form, allDay: true })).toEqual([]);
    // the request covers the start's day on the display zone's clock
    const range = overlapRange(form.start);
    expect(range).toEqual({ start: at(0), end: instantOf(2026, 3, 4, 0, 0).toISOString() });
  });
});

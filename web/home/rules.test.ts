import { beforeAll, describe, expect, it } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone } from "@/test/calendarI18n";
import {
  findBackToBackRun,
  findBreakSlot,
  greetingName,
  nextEventDayLabel,
  nextEventStartsIn,
  weekBarPercent,
} from "./rules";

beforeAll(() => setSystemZone("UTC"));

let nextId = 1;
/** A meeting on 2026-03-03 from `from` to `to` ("09:00"), UTC. */
const meeting = (from: string, to: string, more: Partial<CalendarEvent> = {}) =>
  makeEvent({
    id: nextId++,
    starts_at: `2026-03-03T${from}:00.000Z`,
    ends_at: `2026-03-03T${to}:00.000Z`,
    ...more,
  });
const at = (time: string) => Date.parse(`2026-03-03T${time}:00.000Z`);
const run3 = [meeting("09:00", "10:00"), meeting("10:05", "11:00"), meeting("11:00", "12:00")];

describe("a run of meetings back to back", () => {
  it.each<[string, CalendarEvent[], string, [string, string, number] | null]>([
    ["gaps of 5 and 0 minutes, from the start of the day", run3, "00:00", ["09:00", "12:00", 3]],
    ["the same run while its end is ahead", run3, "11:59", ["09:00", "12:00", 3]],
    ["the same run once it has ended", run3, "12:00", null],
    [
      "a 6-minute gap",
      [meeting("09:00", "10:00"), meeting("10:06", "11:00"), meeting("11:00", "12:00")],
      "08:00",
      null,
    ],
    ["two meetings", [meeting("09:00", "10:00"), meeting("10:00", "11:00")], "08:00", null],
    [
      "overlapping meetings, the latest end counting",
      [meeting("09:00", "11:00"), meeting("09:30", "10:00"), meeting("11:05", "11:30")],
      "08:00",
      ["09:00", "11:30", 3],
    ],
    [
      "an ended run before one still ahead",
      [...run3, meeting("14:00", "14:30"), meeting("14:30", "15:00"), meeting("15:05", "16:00")],
      "13:00",
      ["14:00", "16:00", 3],
    ],
    [
      "all-day events and an unreadable end left out",
      [
        meeting("09:00", "10:00"),
        makeEvent({ id: 90, all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" }),
        meeting("10:00", "10:30", { ends_at: "soon" }),
        meeting("10:00", "11:00"),
        meeting("11:00", "12:00"),
      ],
      "08:00",
      ["09:00", "12:00", 3],
    ],
    [
      "an unreadable end that does not join two short runs",
      [meeting("09:00", "10:00"), meeting("10:00", "11:00", { ends_at: "" }), meeting("11:00", "12:00")],
      "08:00",
      null,
    ],
  ])("%s", (_name, events, now, expected) => {
    const run = findBackToBackRun(events, at(now));
    if (expected === null) expect(run).toBeNull();
    else
      expect(
        run && [
          new Date(run.start).toISOString().slice(11, 16),
          new Date(run.end).toISOString().slice(11, 16),
          run.events.length,
        ],
      ).toEqual(expected);
  });

  it.each<[string, CalendarEvent[], string | null]>([
    ["a free quarter of an hour", [], "12:00"],
    ["a meeting from 12:10", [meeting("12:10", "12:30")], null],
    // 5 minutes after the run's end it is part of the run, and the break moves behind it
    ["a meeting from 12:05", [meeting("12:05", "12:30")], "12:30"],
    ["a meeting ending at 12:00 sharp", [meeting("11:30", "12:00")], "12:00"],
    ["a meeting starting at 12:15 sharp", [meeting("12:15", "13:00")], "12:00"],
    [
      "an all-day event",
      [makeEvent({ id: 91, all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" })],
      "12:00",
    ],
  ])("the break after it with %s", (_name, others, expected) => {
    const events = [...run3, ...others];
    const run = findBackToBackRun(events, at("08:00"))!;
    const slot = findBreakSlot(run, events);
    if (expected === null) expect(slot).toBeNull();
    else expect(slot).toEqual({ start: at(expected), end: at(expected) + 15 * 60_000 });
  });
});

describe("the next event", () => {
  const local = (text: string) => new Date(text);
  it.each([
    ["the same day", "2026-03-03T23:30:00", "today"],
    ["the next day", "2026-03-04T00:10:00", "tomorrow"],
    ["two days later", "2026-03-05T09:00:00", null],
    ["the day before", "2026-03-02T09:00:00", null],
  ])("on %s is %s", (_name, date, label) => {
    expect(nextEventDayLabel(local(date), local("2026-03-03T08:00:00"))).toBe(label);
  });

  it.each([
    ["in 30 seconds", "10:00:30", "10:30:00", { minutes: 1 }],
    ["in exactly an hour", "11:00:00", "11:30:00", { minutes: 60 }],
    ["in 61 minutes and a second", "11:01:01", "11:30:00", { minutes: 62 }],
    ["5 minutes ago and still running", "09:55:00", "10:30:00", "now"],
    ["right now", "10:00:00", "10:30:00", "now"],
  ])("starting %s", (_name, start, end, expected) => {
    const day = (time: string) => local(`2026-03-03T${time}`);
    expect(nextEventStartsIn(day(start), day(end), day("10:00:00"))).toEqual(expected);
  });
});

describe("the greeting and the week", () => {
  it.each([
    ["Alex Rivera", "Alex"],
    ["  Ana  ", "Ana"],
    ["Ana", "Ana"],
    ["", null],
    [null, null],
  ])("greets %j as %j", (name, expected) => {
    expect(greetingName(name)).toBe(expected);
  });

  it.each([
    [120, 240, 50],
    [240, 240, 100],
    [0, 240, 0],
    [0, 0, 0],
  ])("%i of the busiest %i minutes is a bar of %i percent", (busy, largest, percent) => {
    expect(weekBarPercent(busy, largest)).toBe(percent);
  });
});

import { describe, expect, it } from "vitest";
import { makeEvent } from "@/test/calendarFixtures";
import { eventSpan, eventsOnDay, isPastEvent, weekAhead } from "./dayGrouping";

const at = (day: number, hour = 0, minute = 0) => new Date(2026, 2, day, hour, minute).toISOString();
const allDay = (id: number, start: string, end: string) =>
  makeEvent({ id, all_day: true, starts_at: start, ends_at: end });
const timed = (id: number, start: string, end: string) => makeEvent({ id, starts_at: start, ends_at: end });
const ids = (events: { id: number }[]) => events.map((e) => e.id);

describe("eventSpan", () => {
  it.each([
    ["same start and end date: one day", "2026-03-10", "2026-03-10", 11],
    ["end two days later: two days", "2026-03-10", "2026-03-12", 12],
    ["end before the start: one day", "2026-03-10T00:00:00Z", "2026-03-09", 11],
  ])("all-day, %s", (_name, start, end, endDay) => {
    const span = eventSpan(allDay(1, start, end));
    expect(span.start).toEqual(new Date(2026, 2, 10));
    expect(span.end).toEqual(new Date(2026, 2, endDay));
  });

  it("timed events span their instants", () => {
    expect(eventSpan(timed(1, at(10, 9), at(10, 10)))).toEqual({
      start: new Date(2026, 2, 10, 9),
      end: new Date(2026, 2, 10, 10),
    });
  });
});

describe("eventsOnDay", () => {
  const events = [
    timed(5, at(10, 9), at(10, 10)),
    timed(3, at(10, 9), at(10, 9, 30)),
    allDay(9, "2026-03-10", "2026-03-12"),
    timed(4, at(11, 0), at(11, 0)), // zero length at midnight of the 11th
    timed(6, at(9, 23), at(10, 0)), // ends exactly at midnight of the 10th
    timed(7, at(9, 23), at(10, 1)), // runs over midnight
    timed(8, at(10, 8), "not a date"),
  ];

  it.each([
    ["the 9th", 9, [6, 7]],
    ["the 10th: all-day first, then by start, then by id", 10, [9, 7, 3, 5]],
    ["the 11th: the second all-day day and the zero-length event", 11, [9, 4]],
    ["the 12th: past the all-day end", 12, []],
  ])("%s", (_name, day, expected) => {
    expect(ids(eventsOnDay(events, new Date(2026, 2, day, 15)))).toEqual(expected);
  });

  it("weekAhead gives seven days from the start of the day, each grouped", () => {
    const week = weekAhead(events, new Date(2026, 2, 9, 18));
    expect(week.map((d) => d.day)).toEqual([9, 10, 11, 12, 13, 14, 15].map((day) => new Date(2026, 2, day)));
    expect(week.map((d) => ids(d.events))).toEqual([[6, 7], [9, 7, 3, 5], [9, 4], [], [], [], []]);
  });
});

describe("isPastEvent", () => {
  it.each([
    ["a timed event that ended", timed(1, at(10, 8), at(10, 9)), true],
    ["a timed event ending now", timed(1, at(10, 8), at(10, 10)), true],
    ["a running one", timed(1, at(10, 9), at(10, 11)), false],
    ["an all-day event", allDay(1, "2026-03-09", "2026-03-10"), false],
  ])("%s", (_name, event, past) => {
    expect(isPastEvent(event, new Date(2026, 2, 10, 10))).toBe(past);
  });
});

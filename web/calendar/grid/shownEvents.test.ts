import { beforeAll, describe, expect, it } from "vitest";
import type { CalendarEvent } from "@/calendar/model/records";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone } from "@/test/calendarI18n";
import { toCalendarGridEvents } from "./gridEvents";
import { keepShownEvents } from "./shownEvents";

// A month held by the grid, and the answer for its week of 2 to 9 March (UTC, the zone the tests run in).
const week = { start: new Date("2026-03-02T00:00:00.000Z"), end: new Date("2026-03-09T00:00:00.000Z") };
const at = (id: number, start: string, end: string, fields: Partial<CalendarEvent> = {}) =>
  makeEvent({ id, starts_at: start, ends_at: end, ...fields });
const inWeek = [
  at(1, "2026-03-03T09:00:00.000Z", "2026-03-03T10:00:00.000Z"),
  at(2, "2026-03-04T09:00:00.000Z", "2026-03-04T10:00:00.000Z"),
  makeEvent({ id: 3, all_day: true, starts_at: "2026-03-05", ends_at: "2026-03-06" }),
];
const elsewhere = [
  at(4, "2026-03-20T09:00:00.000Z", "2026-03-20T10:00:00.000Z"),
  at(5, "2026-02-27T09:00:00.000Z", "2026-02-27T10:00:00.000Z"),
];
const grid = (events: CalendarEvent[], conflicts: number[] = []) =>
  toCalendarGridEvents(events, new Set(conflicts));

describe("keepShownEvents", () => {
  beforeAll(() => setSystemZone("UTC"));

  it.each([
    ["events elsewhere in the month", elsewhere],
    // Ends are exclusive: neither is drawn in the week.
    [
      "an event ending where the period starts",
      [at(6, "2026-03-01T23:00:00.000Z", "2026-03-02T00:00:00.000Z")],
    ],
    [
      "an all-day event of the day after the period",
      [makeEvent({ id: 7, all_day: true, starts_at: "2026-03-09", ends_at: "2026-03-10" })],
    ],
  ])("keeps the list drawn when the answer holds its events unchanged, beside %s", (_name, outside) => {
    const shown = grid([...inWeek, ...outside]);
    // The answer comes as new objects, as a fresh request gives them.
    const answer = grid(structuredClone(inWeek));
    expect(keepShownEvents(shown, answer, week.start, week.end)).toBe(shown);
  });

  it.each<[string, CalendarEvent[], CalendarEvent[], number[]?]>([
    // name, the events held, the answer
    ["a title changed", inWeek, [{ ...inWeek[0]!, title: "Renamed" }, inWeek[1]!, inWeek[2]!]],
    [
      "a field the grid does not draw changed (a click hands the record on)",
      inWeek,
      [{ ...inWeek[0]!, location: "Room 4" }, inWeek[1]!, inWeek[2]!],
    ],
    [
      "a moved event",
      inWeek,
      [at(1, "2026-03-03T11:00:00.000Z", "2026-03-03T12:00:00.000Z"), ...inWeek.slice(1)],
    ],
    [
      "an event the grid does not hold",
      inWeek,
      [...inWeek, at(9, "2026-03-06T09:00:00.000Z", "2026-03-06T09:30:00.000Z")],
    ],
    ["a held event in the period left out (deleted)", [...inWeek, ...elsewhere], inWeek.slice(1)],
    [
      "a held event crossing into the period left out",
      [...inWeek, at(6, "2026-03-01T23:00:00.000Z", "2026-03-02T00:30:00.000Z")],
      inWeek,
    ],
    [
      "a held event without a length, just before the period, left out (drawn a day long)",
      [...inWeek, at(8, "2026-03-01T23:00:00.000Z", "2026-03-01T23:00:00.000Z")],
      inWeek,
    ],
    ["a conflict mark that changed", inWeek, inWeek, [2]],
  ])("hands the grid the answer for %s", (_name, held, answered, answerConflicts = []) => {
    const shown = grid(held);
    const answer = grid(structuredClone(answered), answerConflicts);
    expect(keepShownEvents(shown, answer, week.start, week.end)).toBe(answer);
  });
});

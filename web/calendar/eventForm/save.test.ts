import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import type { EventFormValues } from "@/calendar/model/payload";
import type { Recurrence } from "@/calendar/model/records";
import { recurrenceFromPreset } from "@/calendar/model/recurrence";
import { setSystemZone } from "@/test/calendarI18n";
import { reportedRecurrence, type RecurrenceChoice } from "./recurrenceChoice";
import {
  canSaveEvent,
  createEventBody,
  readGuestField,
  remindersText,
  updateEventArg,
  type SaveConditions,
} from "./save";

afterEach(() => setTimeZoneOverride(null));

describe("the guests field", () => {
  it.each([
    // the token being typed blocks saving but is reported only once a separator follows it
    ["ana@example.com, bo@mail", ["ana@example.com"], ["bo@mail"], []],
    ["ana@example.com, bo@mail, ", ["ana@example.com"], ["bo@mail"], ["bo@mail"]],
    ["nope, ana@example.com", ["ana@example.com"], ["nope"], ["nope"]],
    ["x, y", [], ["x", "y"], ["x"]],
    ["", [], [], []],
  ])("%j", (text, emails, invalid, reported) => {
    expect(readGuestField(text)).toEqual({ emails, invalid, reported });
  });
});

describe("canSaveEvent", () => {
  const ok: SaveConditions = {
    hasAccount: true,
    mayEdit: true,
    title: "Planning",
    invalidGuests: [],
    allDay: false,
    start: new Date(2026, 2, 3, 9),
    end: new Date(2026, 2, 3, 10),
  };
  it.each([
    ["everything set", {}, true],
    ["no account", { hasAccount: false }, false],
    ["details not loaded or not the organiser", { mayEdit: false }, false],
    ["a blank title", { title: "   " }, false],
    ["an invalid guest", { invalidGuests: ["bo@mail"] }, false],
    ["an end at the start", { end: new Date(2026, 2, 3, 9) }, false],
    ["an all-day event whose end is ignored", { allDay: true, end: new Date(2026, 2, 3, 9) }, true],
  ] as const)("%s", (_name, change, expected) => {
    expect(canSaveEvent({ ...ok, ...change })).toBe(expected);
  });
});

/** The form's values, its wall-clock times read in the zone the test has set. */
const formValues = (): EventFormValues => ({
  accountId: 3,
  allDay: false,
  attendees: ["bo@example.com"],
  start: new Date(2026, 2, 3, 9, 0),
  end: new Date(2026, 2, 3, 10, 0),
  location: "",
  timezone: "America/Mexico_City",
  title: "Planning",
  travelMinutes: 15,
  withMeeting: true,
});

describe.each([
  ["America/Mexico_City", null, "2026-03-03T15:00:00.000Z"],
  ["Asia/Tokyo", "America/Mexico_City", "2026-03-03T15:00:00.000Z"],
  ["America/Los_Angeles", "Europe/Madrid", "2026-03-03T08:00:00.000Z"],
])("bodies in system zone %s with display zone %s", (system, display, startsAt) => {
  let values: EventFormValues;
  beforeEach(() => {
    setSystemZone(system);
    setTimeZoneOverride(display);
    values = formValues();
  });

  it("a new event carries the account, its reminders and its recurrence", () => {
    const weekly = recurrenceFromPreset("weekly", values.start);
    expect(createEventBody(values, "google", null, weekly)).toEqual({
      all_day: false,
      attendees: ["bo@example.com"],
      calendar_account_id: 3,
      starts_at: startsAt,
      ends_at: startsAt.replace("T15", "T16").replace("T08", "T09"),
      location: null,
      timezone: "America/Mexico_City",
      title: "Planning",
      travel_minutes: 15,
      with_meeting: true,
      reminder_minutes: null,
      recurrence: weekly,
    });
  });

  it.each([
    // provider, all-day, meeting switch -> with_meeting sent
    ["google", false, true, true],
    ["google", false, false, false],
    ["microsoft", false, true, true],
    ["icloud", false, true, false],
    ["google", true, true, false],
  ] as const)("a %s event (all-day %s, switch %s) asks for a meeting: %s", (provider, allDay, on, sent) => {
    const form = { ...values, allDay, withMeeting: on };
    expect(createEventBody(form, provider, [10], null).with_meeting).toBe(sent);
    const update = updateEventArg({
      id: 9,
      values: form,
      provider,
      reminders: null,
      initialReminders: remindersText(null),
      notice: {},
    });
    expect(update.with_meeting).toBe(sent);
  });

  it("an update leaves out the account, and the reminders unless they changed", () => {
    const base = { id: 9, values, provider: "google", notice: {} };
    const untouched = updateEventArg({
      ...base,
      reminders: [30, 10],
      initialReminders: remindersText([30, 10]),
    });
    expect(untouched).not.toHaveProperty("calendar_account_id");
    expect(untouched).not.toHaveProperty("reminder_minutes");
    expect(untouched).not.toHaveProperty("scope");
    expect(untouched).toMatchObject({ id: 9, starts_at: startsAt, title: "Planning" });
    const backToDefaults = updateEventArg({
      ...base,
      reminders: null,
      initialReminders: remindersText([10]),
    });
    expect(backToDefaults).toHaveProperty("reminder_minutes", null);
    const ownList = updateEventArg({ ...base, reminders: [60], initialReminders: remindersText(undefined) });
    expect(ownList.reminder_minutes).toEqual([60]);
    const withNotice = updateEventArg({
      ...base,
      reminders: null,
      initialReminders: remindersText(null),
      notice: { notify_guests: true, message: "Moved" },
      scope: "series",
    });
    expect(withNotice).toMatchObject({ notify_guests: true, message: "Moved", scope: "series" });
  });
});

describe("the repeat editor's report", () => {
  const sunday = new Date(2026, 10, 15, 10, 0);
  const custom: Recurrence = { freq: "weekly", interval: 2, by_day: ["SU", "WE"], count: null, until: null };
  const choice = (change: Partial<RecurrenceChoice>): RecurrenceChoice => ({
    preset: "custom",
    custom,
    ending: "never",
    count: null,
    until: null,
    ...change,
  });
  it.each([
    ["none", choice({ preset: "none" }), null],
    [
      "a preset",
      choice({ preset: "weekly", ending: "count", count: 3 }),
      recurrenceFromPreset("weekly", sunday),
    ],
    ["custom, never", choice({}), custom],
    [
      "custom monthly drops the days",
      choice({ custom: { ...custom, freq: "monthly" } }),
      { ...custom, freq: "monthly", by_day: [] },
    ],
    ["count unset sends 10", choice({ ending: "count" }), { ...custom, count: 10 }],
    ["count chosen", choice({ ending: "count", count: 4, until: "2027-01-01" }), { ...custom, count: 4 }],
    ["until unset sends the start date", choice({ ending: "until" }), { ...custom, until: "2026-11-15" }],
    [
      "until chosen",
      choice({ ending: "until", until: "2027-01-31", count: 4 }),
      { ...custom, until: "2027-01-31" },
    ],
    [
      "until before the start becomes the start",
      choice({ ending: "until", until: "2026-11-01" }),
      { ...custom, until: "2026-11-15" },
    ],
  ])("%s", (_name, c, expected) => {
    expect(reportedRecurrence(c, sunday)).toEqual(expected);
  });
});

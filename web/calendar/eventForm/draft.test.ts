import { beforeAll, describe, expect, it } from "vitest";
import type { EventFormState } from "@/calendar/model/records";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone } from "@/test/calendarI18n";
import { initialEventDraft, type EventDraft } from "./draft";
import { initialFormTimes } from "./times";

beforeAll(() => setSystemZone("UTC"));

const blank = {
  title: "",
  chosenAccount: null,
  allDay: false,
  location: "",
  travel: null,
  reminders: null,
  guestsText: "",
  meeting: true,
  notify: true,
  message: "",
  recurrence: null,
  guestsLoaded: true,
} satisfies Omit<EventDraft, "times">;

const start = "2026-03-03T16:00:00.000Z";

describe("the event form's first draft", () => {
  it.each<[string, EventFormState, Partial<EventDraft>]>([
    ["a new event from a start alone: a timed meeting, guests open", { start }, {}],
    [
      "a new event with what the route brought",
      { start, title: "Lunch", allDay: true, location: "Cafe", withMeeting: false },
      { title: "Lunch", allDay: true, location: "Cafe", meeting: false },
    ],
    [
      "an edited event without a meeting: its own values, guests closed until its details arrive",
      {
        event: makeEvent({ title: "Review", location: "Room 2", travel_minutes: 15, reminder_minutes: [10] }),
      },
      {
        title: "Review",
        location: "Room 2",
        travel: 15,
        reminders: [10],
        meeting: false,
        guestsLoaded: false,
      },
    ],
    [
      "an edited all-day event with a meeting and no location",
      { event: makeEvent({ all_day: true, meeting_url: "https://meet.example/x", location: null }) },
      { title: "Planning", allDay: true, meeting: true, guestsLoaded: false },
    ],
  ])("%s", (_case, state, differences) => {
    expect(initialEventDraft(state)).toEqual({ ...blank, ...differences, times: initialFormTimes(state) });
  });

  it("never takes the route's suggestions for an edited event", () => {
    const state = {
      event: makeEvent({ title: "Own" }),
      title: "Route",
      location: "Route",
      withMeeting: true,
    };
    expect(initialEventDraft(state as EventFormState)).toMatchObject({
      title: "Own",
      location: "",
      meeting: false,
    });
  });
});

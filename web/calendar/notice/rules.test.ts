import { describe, expect, it } from "vitest";
import { makeDetails } from "@/test/calendarFixtures";
import { buildGuestNotice, formatNoticeWhen, hasGuestsToNotify } from "./rules";

describe("hasGuestsToNotify", () => {
  it.each([
    [undefined, false],
    [null, false],
    [makeDetails(), true],
    [makeDetails({ attendees: [] }), false],
    [makeDetails({ my_response: "accepted" }), false],
    [makeDetails({ my_response: "pending" }), false],
  ])("%j -> %s", (details, expected) => {
    expect(hasGuestsToNotify(details)).toBe(expected);
  });
});

describe("buildGuestNotice", () => {
  it.each([
    [false, true, "See you", {}],
    [false, false, "", {}],
    [true, true, "", { notify_guests: true }],
    [true, true, "  \n\t ", { notify_guests: true }],
    [true, true, "  Moved to Friday \n", { notify_guests: true, message: "Moved to Friday" }],
    [true, false, "Moved to Friday", { notify_guests: false }],
  ])("guests %s, notify %s, message %j", (hasGuests, notify, message, expected) => {
    expect(buildGuestNotice(hasGuests, notify, message)).toEqual(expected);
  });
});

it("formatNoticeWhen names the weekday, day and time in the given language", () => {
  const date = new Date(2026, 2, 3, 16, 5);
  expect(formatNoticeWhen(date, "en-US").replace(/\u202f/g, " ")).toBe("3 Tue, 4:05 PM");
  expect(formatNoticeWhen(date, "es-MX").replace(/[\u202f\u00a0]/g, " ")).toBe("mar 3, 4:05 p.m.");
});

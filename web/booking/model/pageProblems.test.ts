import { describe, expect, it } from "vitest";
import { makeAccount as account } from "@/test/calendarFixtures";
import { bookingPageProblem, notBookableReason } from "./pageProblems";

describe("the booking page's problem", () => {
  it.each([
    ["no usable account comes first", [], [account(1, { provider: "ics" })], "noCalendar"],
    ["then no links", [], [account(1)], "noLinks"],
    ["then no bookable link", [{ bookable: false }], [account(1)], "noBookableLinks"],
    ["none with one bookable link", [{ bookable: false }, { bookable: true }], [account(1)], null],
  ])("%s", (_name, links, accounts, problem) => {
    expect(bookingPageProblem(links, accounts)).toBe(problem);
  });
});

describe("why a link cannot be booked", () => {
  const link = { bookable: false, active: true, calendar_account_id: 1 };
  it.each([
    ["a paused link", { active: false }, undefined, "inactive"],
    ["a missing account", {}, [account(2)], "account"],
    ["a paused account", {}, [account(1, { paused: true })], "account"],
    ["a read-only account", {}, [account(1, { provider: "device" })], "account"],
    ["accounts still loading", {}, undefined, null],
    ["another reason (no handle)", {}, [account(1)], null],
    ["a bookable link", { bookable: true, active: false }, [account(2)], null],
  ])("%s", (_name, over, accounts, reason) => {
    expect(notBookableReason({ ...link, ...over }, accounts)).toBe(reason);
  });
});

import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { makeDetails, makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage, t } from "@/test/calendarI18n";
import { currentRsvpAnswer, eventPermissions, eventTimeLine, normalizeRsvpComment } from "./rules";

beforeAll(() => setTestLanguage("en-US"));
afterEach(() => setTimeZoneOverride(null));

describe("normalizeRsvpComment", () => {
  it.each([
    ["  See you there  ", "See you there"],
    ["   \n\t ", undefined],
    ["", undefined],
    [` ${"a".repeat(600)} `, "a".repeat(500)],
    // a cut never splits a character in two
    [`${"a".repeat(499)}😀😀`, `${"a".repeat(499)}😀`],
  ])("%j", (text, expected) => {
    expect(normalizeRsvpComment(text)).toBe(expected);
  });
});

it("a pending reply presses no answer", () => {
  expect(
    [null, "pending", "accepted", "tentative", "declined"].map((r) => currentRsvpAnswer(r as never)),
  ).toEqual([null, null, "accepted", "tentative", "declined"]);
});

describe.each([
  ["America/Mexico_City", null],
  ["Pacific/Auckland", "America/Los_Angeles"],
])("the time line in %s with display zone %s", (system, display) => {
  it("shows timed events in the display zone and all-day events on their own date", () => {
    setSystemZone(system);
    setTimeZoneOverride(display);
    const plain = (text: string) => text.replace(/[\u202f\u00a0]/g, " ");
    const timed = makeEvent({ starts_at: "2026-03-03T18:00:00.000Z", ends_at: "2026-03-03T19:30:00.000Z" });
    const expectedTimed =
      display === "America/Los_Angeles"
        ? "Tuesday, March 3 · 10:00 AM – 11:30 AM"
        : "Tuesday, March 3 · 12:00 PM – 1:30 PM";
    expect(plain(eventTimeLine(timed, t))).toBe(expectedTimed);
    const allDay = makeEvent({ all_day: true, starts_at: "2026-03-03T00:00:00Z", ends_at: "2026-03-04" });
    expect(eventTimeLine(allDay, t)).toBe("Tuesday, March 3 · All day");
  });
});

it.each([
  ["google", makeDetails({ can_edit: true }), true, true],
  ["google", makeDetails({ can_edit: false }), true, false],
  ["google", undefined, true, false],
  ["ics", makeDetails({ can_edit: true }), false, false],
  ["device", undefined, false, false],
  ["google block", makeDetails({ can_edit: true }), false, false],
] as const)("a %s event with details %j: writable %s, may edit %s", (kind, details, writable, mayEdit) => {
  const [provider, block] = kind.split(" ");
  const event = makeEvent({
    account: { ...makeEvent().account, provider: provider as "google" },
    block_source_id: block ? 1 : null,
  });
  expect(eventPermissions(event, details)).toEqual({ writable, mayEdit });
});

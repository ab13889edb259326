import { afterEach, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time";
import { setSystemZone } from "@/test/calendarI18n";
import {
  addInvitationOption,
  groupSlotsByDay,
  suggestionWindow,
  toggleInvitationOption,
  validateInvitationOptions,
} from "./options";

setSystemZone("America/Mexico_City");
afterEach(() => setTimeZoneOverride(null));

const now = new Date("2026-03-10T15:00:00Z");
const at = (hour: number, day = 12) => `2026-03-${day}T${String(hour).padStart(2, "0")}:00:00.000Z`;
const six = [16, 17, 18, 19, 20, 21].map((h) => at(h));

describe("suggestionWindow", () => {
  it.each([
    // 14 days inclusive, across a month end and the spring clock change of the zone's neighbours
    [new Date(2026, 2, 10, 9, 0), "2026-03-10", "2026-03-23"],
    [new Date(2026, 1, 20, 23, 59), "2026-02-20", "2026-03-05"],
    [new Date(2026, 11, 25, 0, 0), "2026-12-25", "2027-01-07"],
  ])("%s", (date, from, to) => {
    expect(suggestionWindow(date)).toEqual({ from, to });
  });
});

describe("groupSlotsByDay", () => {
  // 08:00 and 10:00 on the 12th and 10:00 on the 13th in Mexico City; in Tokyo 23:00 on the 12th, then
  // 01:00 on the 13th and on the 14th
  const slots = [
    { starts_at: "2026-03-12T14:00:00Z" },
    { starts_at: "2026-03-12T16:00:00Z" },
    { starts_at: "2026-03-13T16:00:00Z" },
  ];
  const days = (groups: { day: string; slots: unknown[] }[]) => groups.map((g) => [g.day, g.slots.length]);

  it("groups by the day of the system zone", () => {
    expect(days(groupSlotsByDay(slots))).toEqual([
      ["2026-03-12", 2],
      ["2026-03-13", 1],
    ]);
  });

  it("groups by the day of the override zone", () => {
    setTimeZoneOverride("Asia/Tokyo");
    expect(days(groupSlotsByDay(slots))).toEqual([
      ["2026-03-12", 1],
      ["2026-03-13", 1],
      ["2026-03-14", 1],
    ]);
  });

  it("starts a new group when a day comes back after another", () => {
    const back = [slots[0]!, slots[2]!, slots[1]!];
    expect(groupSlotsByDay(back).map((g) => g.day)).toEqual(["2026-03-12", "2026-03-13", "2026-03-12"]);
  });
});

describe("toggleInvitationOption", () => {
  it.each([
    ["adds in instant order", [at(18), at(16)].slice(1), at(14), [at(14), at(16)]],
    ["removes the same instant written differently", [at(16), at(18)], "2026-03-12T10:00:00-06:00", [at(18)]],
    ["leaves six as they are", six, at(9), six],
    ["removes one of six", six, at(16), six.slice(1)],
  ])("%s", (_name, options, iso, expected) => {
    expect(toggleInvitationOption(options, iso)).toEqual(expected);
  });
});

describe("addInvitationOption", () => {
  it.each([
    ["a past time", [at(16)], "2026-03-10T14:00:00Z", "past"],
    ["the current instant", [at(16)], now.toISOString(), "past"],
    ["a chosen suggestion written differently", [at(16)], "2026-03-12T10:00:00.000-06:00", "duplicate"],
    ["a seventh time", six, at(9, 13), "tooMany"],
    ["a past seventh time reports past first", six, "2026-03-01T00:00:00Z", "past"],
  ])("refuses %s", (_name, options, iso, error) => {
    expect(addInvitationOption(options, iso, now)).toEqual({ error, options });
  });

  it("adds a future time in instant order", () => {
    expect(addInvitationOption([at(18), at(20)], at(19), now)).toEqual({
      error: null,
      options: [at(18), at(19), at(20)],
    });
  });
});

describe("validateInvitationOptions", () => {
  it.each([
    [[], "tooFew"],
    [[at(16)], "tooFew"],
    [[...six, at(22)], "tooMany"],
    // tooMany comes before past, past before duplicate
    [[...six, "2026-03-01T00:00:00Z"], "tooMany"],
    [[at(16), at(16), "2026-03-01T00:00:00Z"], "past"],
    [[at(16), "2026-03-12T10:00:00-06:00"], "duplicate"],
    [[at(16), at(17)], null],
    [six, null],
  ])("%j is %s", (options, problem) => {
    expect(validateInvitationOptions(options, now)).toBe(problem);
  });
});

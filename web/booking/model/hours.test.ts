import { describe, expect, it } from "vitest";
import type { TimeRange } from "@/booking/api";
import {
  addHours,
  copyMondayToWeek,
  defaultAvailability,
  endFromInput,
  endInputText,
  startFromInput,
  validateAvailability,
} from "./hours";

const r = (from: string, to: string): TimeRange => ({ from, to });

describe("adding hours", () => {
  it.each([
    ["an empty day gets the default range", [], [r("09:00", "17:00")]],
    [
      "after 09:00–17:00 comes 18:00–19:00",
      [r("09:00", "17:00")],
      [r("09:00", "17:00"), r("18:00", "19:00")],
    ],
    // Kept as it is: the new range overlaps the one before, and the day then says so.
    [
      "after an end at 23:30 comes 23:00–24:00",
      [r("20:00", "23:30")],
      [r("20:00", "23:30"), r("23:00", "24:00")],
    ],
    ["an unreadable end counts as midnight", [r("09:00", "xx")], [r("09:00", "xx"), r("01:00", "02:00")]],
  ])("%s", (_name, ranges: TimeRange[], expected: TimeRange[]) => {
    expect(addHours(ranges)).toEqual(expected);
  });

  it("adds nothing to a day with six ranges, and the 23:30 case reports an overlap", () => {
    const six = ["01", "03", "05", "07", "09", "11"].map((h) => r(`${h}:00`, `${h}:30`));
    expect(addHours(six)).toEqual(six);
    expect(validateAvailability(addHours([r("20:00", "23:30")]))).toBe("overlap");
  });
});

describe("copying Monday", () => {
  it("replaces Tuesday to Friday with copies of Monday and leaves the weekend; an empty Monday empties them", () => {
    const week = {
      ...defaultAvailability(),
      mon: [r("08:00", "10:00"), r("14:00", "15:00")],
      sat: [r("10:00", "12:00")],
    };
    const copied = copyMondayToWeek(week);
    for (const day of ["tue", "wed", "thu", "fri"] as const) expect(copied[day]).toEqual(week.mon);
    expect(copied.sat).toEqual([r("10:00", "12:00")]);
    expect(copied.sun).toEqual([]);
    copied.tue[0]!.from = "07:00";
    expect(copied.wed[0]!.from).toBe("08:00");
    expect(copyMondayToWeek({ ...week, mon: [] }).fri).toEqual([]);
  });
});

describe("end-of-day times", () => {
  it.each([
    ["24:00", "00:00"],
    ["17:00", "17:00"],
  ])("an end of %s shows as %s", (stored, shown) => expect(endInputText(stored)).toBe(shown));

  it.each([
    ["00:00", "17:00", "24:00"],
    ["18:30", "17:00", "18:30"],
    ["", "17:00", "17:00"],
  ])("an end typed as %j (stored %s) is stored as %s", (typed, current, stored) =>
    expect(endFromInput(typed, current)).toBe(stored),
  );

  it("keeps a start as typed, and an emptied start changes nothing", () => {
    expect(startFromInput("00:00", "09:00")).toBe("00:00");
    expect(startFromInput("", "09:00")).toBe("09:00");
  });
});

describe("validateAvailability", () => {
  it.each([
    ["no ranges", [], null],
    ["touching ranges", [r("09:00", "12:00"), r("12:00", "13:00")], null],
    ["a range to the end of the day", [r("22:00", "24:00")], null],
    ["a start equal to its end", [r("10:00", "10:00")], "order"],
    ["an end before its start", [r("12:00", "09:00")], "order"],
    ["an unreadable time", [r("9:00", "10:00")], "order"],
    ["24:00 as a start", [r("24:00", "24:00")], "order"],
    ["overlapping ranges out of order", [r("13:00", "15:00"), r("09:00", "13:30")], "overlap"],
    ["order before overlap", [r("09:00", "12:00"), r("10:00", "11:00"), r("15:00", "14:00")], "order"],
    [
      "seven ranges, even broken ones",
      ["01", "02", "03", "04", "05", "06", "07"].map((h) => r(`${h}:00`, "00:00")),
      "tooMany",
    ],
  ])("%s", (_name, ranges: TimeRange[], problem) => {
    expect(validateAvailability(ranges)).toBe(problem);
  });
});

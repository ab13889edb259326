import { describe, expect, it } from "vitest";
import { localDateText } from "@/calendar/model/allDay";
import { readCalendarRouteState } from "./routeState";

describe("readCalendarRouteState", () => {
  it.each([
    [
      { view: "month", date: "2025-03-01" },
      { view: "month", date: "2025-03-01" },
    ],
    [
      { view: null, date: "2025-03-01" },
      { view: null, date: "2025-03-01" },
    ],
    [
      { view: "agenda", date: null },
      { view: "agenda", date: null },
    ],
    [{ view: "quarter", date: "2025-3-1" }, null],
    [{ view: null, date: null }, null],
    [{ event: { id: 1 } }, null],
    [null, null],
    ["month", null],
  ])("%j", (state, expected) => {
    const read = readCalendarRouteState(state);
    expect(read && { view: read.view, date: read.date && localDateText(read.date) }).toEqual(expected);
  });
});

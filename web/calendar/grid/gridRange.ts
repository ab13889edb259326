// The dates the grid shows first in each view, as its own date ranges come out (wall clock of the display
// zone, Sunday first), so the first events request can leave before the grid has been drawn.
import type { CalendarView } from "@/core/store/preferencesSlice";
import { toApiTime } from "@/core/time/zone";

export interface WallClockRange {
  start: Date;
  end: Date;
}

const dayOf = (d: Date, add = 0) => new Date(d.getFullYear(), d.getMonth(), d.getDate() + add);
const sundayOnOrBefore = (d: Date) => dayOf(d, -d.getDay());

/** The range the grid reports for `view` when it opens on `today` (a wall-clock time in the display zone). */
export function firstGridRange(view: CalendarView, today: Date): WallClockRange {
  const year = today.getFullYear();
  const month = today.getMonth();
  switch (view) {
    case "day":
      return { start: dayOf(today), end: dayOf(today, 1) };
    case "week": {
      const start = sundayOnOrBefore(today);
      return { start, end: dayOf(start, 7) };
    }
    case "month": {
      // Always six weeks, from the Sunday on or before the first of the month.
      const start = sundayOnOrBefore(new Date(year, month, 1));
      return { start, end: dayOf(start, 42) };
    }
    case "agenda":
      return { start: new Date(year, month, 1), end: new Date(year, month + 1, 1) };
    case "year":
      return { start: new Date(year, 0, 1), end: new Date(year + 1, 0, 1) };
  }
}

/**
 * A range as the events query names it. The start's early request and the page's first query both go
 * through here, so the page finds the early answer under the same key.
 */
export function apiPeriod({ start, end }: WallClockRange): { start: string; end: string } {
  return { start: toApiTime(start), end: toApiTime(end) };
}

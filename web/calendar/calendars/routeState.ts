// The state a tool link hands to "/calendars": a view and a date, either of them possibly null.

import { calendarViews, type CalendarView } from "@/core/store/preferencesSlice";
import { allDayDate } from "@/calendar/model/allDay";

export interface CalendarRouteState {
  view: CalendarView | null;
  date: Date | null;
}

const dateText = /^\d{4}-\d{2}-\d{2}$/;

/** Reads whatever arrived as route state; anything unreadable is left to the page's own choice. */
export function readCalendarRouteState(state: unknown): CalendarRouteState | null {
  if (typeof state !== "object" || state === null) return null;
  const { view, date } = state as { view?: unknown; date?: unknown };
  const knownView = calendarViews.find((v) => v === view) ?? null;
  const day = typeof date === "string" && dateText.test(date) ? allDayDate(date) : null;
  if (knownView === null && day === null) return null;
  return { view: knownView, date: day };
}

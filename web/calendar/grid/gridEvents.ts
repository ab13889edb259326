// What the calendar grid draws for each service event, and the app's views as the grid names them.

import type { CalendarView } from "@/core/store/preferencesSlice";
import { eventWallClockRange } from "@/calendar/model/allDay";
import { isChangeableEvent } from "@/calendar/model/providers";
import type { CalendarEvent } from "@/calendar/model/records";

export type GridView = "listMonth" | "timeGridDay" | "timeGridWeek" | "dayGridMonth" | "multiMonthYear";

export const calendarViewMap: Record<CalendarView, GridView> = {
  agenda: "listMonth",
  day: "timeGridDay",
  week: "timeGridWeek",
  month: "dayGridMonth",
  year: "multiMonthYear",
};

/** The view select's choices, in order. */
export const calendarModes: readonly CalendarView[] = ["day", "week", "month", "year", "agenda"];

export const conflictClass = "qx-conflict";

export interface CalendarGridEvent {
  id: string;
  title: string;
  start: Date;
  end: Date;
  allDay: boolean;
  borderColor: string;
  backgroundColor: string;
  classNames: string[];
  durationEditable: false;
  startEditable: boolean;
  extendedProps: { event: CalendarEvent };
}

const noClasses: string[] = [];
const conflictClasses = [conflictClass];

export function toCalendarGridEvents(
  events: readonly CalendarEvent[],
  conflictIds: ReadonlySet<number>,
): CalendarGridEvent[] {
  return events.map((event) => {
    // Timed events through the display zone; all-day ones on their own calendar dates.
    const { start, end } = eventWallClockRange(event);
    const color = event.account.color;
    return {
      id: String(event.id),
      title: event.title,
      start,
      end,
      allDay: event.all_day,
      borderColor: color,
      // "33" is the alpha channel: the account colour at 20 %.
      backgroundColor: `${color}33`,
      classNames: conflictIds.has(event.id) ? conflictClasses : noClasses,
      durationEditable: false,
      startEditable: !event.all_day && isChangeableEvent(event),
      extendedProps: { event },
    };
  });
}

/** `day` at the next full hour after `now` (a wall-clock time); past 23:00 that is the next day's 00:00. */
export function nextFullHourOn(day: Date, now: Date): Date {
  const start = new Date(day.getFullYear(), day.getMonth(), day.getDate());
  start.setHours(now.getHours() + 1, 0, 0, 0);
  return start;
}

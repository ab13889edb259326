// Which events fall on which day of the display zone, shared by the agenda and the widgets.
import { eventWallClockRange, type CalendarEvent } from "@/calendar";
import { addDays, startOfDay } from "@/core/time";

export interface EventSpan {
  start: Date;
  end: Date;
}

/** Where an event sits on the display zone's wall clock; all-day events end on their exclusive date. */
export function eventSpan(event: CalendarEvent): EventSpan {
  return eventWallClockRange(event);
}

const instant = (text: string) => {
  const ms = Date.parse(text);
  return Number.isNaN(ms) ? Number.POSITIVE_INFINITY : ms;
};

function dayOrder(a: CalendarEvent, b: CalendarEvent): number {
  if (a.all_day !== b.all_day) return a.all_day ? -1 : 1;
  const byStart = instant(a.starts_at) - instant(b.starts_at);
  if (byStart !== 0 && !Number.isNaN(byStart)) return byStart;
  return a.id - b.id;
}

/**
 * The events that touch the day of `day`: all-day ones first, then by start, then by id. A zero-length
 * event counts on its start day only.
 */
export function eventsOnDay(events: readonly CalendarEvent[], day: Date): CalendarEvent[] {
  const d0 = startOfDay(day).getTime();
  const d1 = addDays(startOfDay(day), 1).getTime();
  return events
    .filter((event) => {
      const { start, end } = eventSpan(event);
      const s = start.getTime();
      const e = end.getTime();
      return s < d1 && (e > d0 || (e === s && s >= d0));
    })
    .sort(dayOrder);
}

export interface DayEvents {
  day: Date;
  events: CalendarEvent[];
}

/** Seven days from the day of `day`, each with its events. */
export function weekAhead(events: readonly CalendarEvent[], day: Date): DayEvents[] {
  const d0 = startOfDay(day);
  return Array.from({ length: 7 }, (_, r) => {
    const date = addDays(d0, r);
    return { day: date, events: eventsOnDay(events, date) };
  });
}

/** Timed events that have ended are shown dimmed. */
export function isPastEvent(event: CalendarEvent, now: Date): boolean {
  if (event.all_day) return false;
  const end = Date.parse(event.ends_at);
  return !Number.isNaN(end) && end <= now.getTime();
}

// The event form's dates and times, edited as wall-clock values of the display zone.

import { addDays, startOfDay, toApiTime, toZoneTime, zoneNow } from "@/core/time/zone";
import { eventWallClockRange, localDateText } from "@/calendar/model/allDay";
import type { CalendarEvent, EventFormState } from "@/calendar/model/records";

export const defaultEventMinutes = 60;
/** An end set at or before the start gives an event of this length. */
export const shortestEventMinutes = 15;
/** Step of the time inputs, in seconds. */
export const timeInputStepSeconds = 900;

const msPerMinute = 60_000;

export interface FormTimes {
  start: Date;
  end: Date;
}

function plusMinutes(date: Date, minutes: number): Date {
  return new Date(date.getTime() + minutes * msPerMinute);
}

/** A proposed start as it is, else the next full hour of the display zone; an hour long. */
export function defaultEventTimes(start?: string | Date | null): FormTimes {
  let begin: Date;
  if (start !== undefined && start !== null) {
    begin = toZoneTime(start);
  } else {
    begin = zoneNow();
    begin.setHours(begin.getHours() + 1, 0, 0, 0);
  }
  return { start: begin, end: plusMinutes(begin, defaultEventMinutes) };
}

/** The times the form opens with: the event's own, or the proposed ones of a new event. */
export function initialFormTimes(state: EventFormState): FormTimes {
  if (state.event) return eventWallClockRange(state.event);
  if (state.start !== undefined && state.end !== undefined && state.end > state.start) {
    return { start: toZoneTime(state.start), end: toZoneTime(state.end) };
  }
  return defaultEventTimes(state.start);
}

/** "2026-3-4" style input: three dash-separated whole numbers, none of them zero. */
function parseDateText(text: string): [number, number, number] | null {
  const match = /^\s*(\d+)-(\d+)-(\d+)\s*$/.exec(text);
  if (!match) return null;
  const parts: [number, number, number] = [Number(match[1]), Number(match[2]), Number(match[3])];
  return parts.some((n) => n === 0) ? null : parts;
}

/** "HH:MM": the hour and minute split at ":"; a missing, non-numeric or out-of-range part gives null. */
function parseClockText(text: string): [number, number] | null {
  const [hourText, minuteText] = text.split(":");
  if (hourText === undefined || minuteText === undefined) return null;
  if (!/^\s*\d+\s*$/.test(hourText) || !/^\s*\d+\s*$/.test(minuteText)) return null;
  const hour = Number.parseInt(hourText, 10);
  const minute = Number.parseInt(minuteText, 10);
  if (hour > 23 || minute > 59) return null;
  return [hour, minute];
}

/** The start moves to the new date at its own hour and minute; the end keeps the duration. */
export function changeDate(times: FormTimes, text: string): FormTimes | null {
  const date = parseDateText(text);
  if (!date) return null;
  const [year, month, day] = date;
  const start = new Date(times.start.getTime());
  start.setFullYear(year, month - 1, day);
  start.setSeconds(0, 0);
  return { start, end: new Date(times.end.getTime() + (start.getTime() - times.start.getTime())) };
}

/** A new start time on the same date; the end moves with it, keeping the duration. */
export function changeStartTime(times: FormTimes, text: string): FormTimes | null {
  const clock = parseClockText(text);
  if (!clock) return null;
  const start = new Date(times.start.getTime());
  start.setHours(clock[0], clock[1], 0, 0);
  return { start, end: new Date(times.end.getTime() + (start.getTime() - times.start.getTime())) };
}

/** A new end time on the start's date; one at or before the start makes the event 15 minutes long. */
export function changeEndTime(times: FormTimes, text: string): FormTimes | null {
  const clock = parseClockText(text);
  if (!clock) return null;
  const end = new Date(times.start.getTime());
  end.setHours(clock[0], clock[1], 0, 0);
  return {
    start: times.start,
    end: end > times.start ? end : plusMinutes(times.start, shortestEventMinutes),
  };
}

/** What the date input shows. */
export const dateInputText = localDateText;

/** What a time input shows: the 24-hour clock with two-digit hours and minutes. */
export function timeInputText(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${pad(date.getHours())}:${pad(date.getMinutes())}`;
}

/** The range of the `events` request behind the overlap warning: the start's local day. */
export function overlapRange(start: Date): { start: string; end: string } {
  const day = startOfDay(start);
  return { start: toApiTime(day), end: toApiTime(addDays(day, 1)) };
}

/** Timed events of the list that overlap the form's timed range; the edited event itself is left out. */
export function findOverlappingEvents(
  events: readonly CalendarEvent[],
  form: FormTimes & { allDay: boolean; eventId?: number | null },
): CalendarEvent[] {
  if (form.allDay) return [];
  return events.filter(
    (e) =>
      !e.all_day &&
      e.id !== form.eventId &&
      toZoneTime(e.starts_at) < form.end &&
      toZoneTime(e.ends_at) > form.start,
  );
}

// What the client computes about reminder lists: validity, which list applies, instants, composition and
// grouping. Plain functions over plain data; labels live in labels.ts.

import { fromZoneTime, toZoneTime } from "@/core/time/zone";
import { allDayDate } from "@/calendar/model/allDay";
import type { CalendarEvent } from "@/calendar/model/records";
import {
  allDayFloor,
  daysPerWeek,
  longestLead,
  minutesPerHour,
  mostRemindersPerEvent,
  msPerMinute,
  timedFloor,
  dailyRowMinimum,
  type ReminderProblem,
  type ReminderUnit,
} from "./constants";

export interface ReminderAnchor {
  allDay: boolean;
  /** Timed: the start on the display zone's wall clock. All-day: the event's own date at 00:00. */
  start: Date;
}

export interface CustomReminder {
  /** NaN while the field is empty. */
  amount: number;
  unit: ReminderUnit;
  /** "H:MM" or "HH:MM"; day units only. */
  time: string;
  /** Day units only. */
  daily: boolean;
}

export type ReminderRow =
  | { kind: "single"; at: Date; minutes: number }
  | { kind: "daily"; from: Date; to: Date; time: string; minutes: number[] };

export type CustomReminderResult = { minutes: number[] } | { problem: ReminderProblem };

function isPositiveInteger(v: unknown): v is number {
  return typeof v === "number" && Number.isInteger(v) && v > 0;
}

function distinctDescending(values: number[]): number[] {
  return [...new Set(values)].sort((a, b) => b - a);
}

/** The user's default list: positive whole minutes, distinct, earliest reminder first. */
export function normalizeReminderMinutes(value: unknown): number[] {
  const items: unknown[] = Array.isArray(value) ? value : [value];
  return distinctDescending(items.filter(isPositiveInteger));
}

export function toggleDefaultReminder(list: unknown, minutes: number): number[] {
  const current = normalizeReminderMinutes(list);
  if (current.includes(minutes)) return current.filter((m) => m !== minutes);
  return normalizeReminderMinutes([...current, minutes]);
}

export function reminderFloor(allDay: boolean): number {
  return allDay ? allDayFloor : timedFloor;
}

/** An event's list: distinct whole minutes from the floor to four weeks, earliest first, at most 31. */
export function clampReminderList(list: unknown, allDay: boolean): number[] {
  if (!Array.isArray(list)) return [];
  const floor = reminderFloor(allDay);
  const valid = list.filter(
    (v): v is number => typeof v === "number" && Number.isInteger(v) && v >= floor && v <= longestLead,
  );
  return distinctDescending(valid).slice(0, mostRemindersPerEvent);
}

export function reminderUnitsFor(allDay: boolean): ReminderUnit[] {
  return allDay ? ["days", "weeks"] : ["minutes", "hours", "days", "weeks"];
}

export function isDayUnit(unit: ReminderUnit): boolean {
  return unit === "days" || unit === "weeks";
}

export function reminderAnchor(event: Pick<CalendarEvent, "all_day" | "starts_at">): ReminderAnchor {
  if (event.all_day) return { allDay: true, start: allDayDate(event.starts_at) };
  return { allDay: false, start: toZoneTime(event.starts_at) };
}

export function anchorInstant(anchor: ReminderAnchor): Date {
  const instant = new Date(anchor.start.getTime());
  if (anchor.allDay) instant.setHours(0, 0, 0, 0);
  return instant;
}

export function reminderTimeFor(anchor: ReminderAnchor, minutes: number): Date {
  return new Date(anchorInstant(anchor).getTime() - minutes * msPerMinute);
}

export function minutesBetween(a: Date, b: Date): number {
  return Math.round((a.getTime() - b.getTime()) / msPerMinute);
}

/** The list that applies to an event: its own, else the defaults for timed events and none for all-day. */
export function eventReminderMinutes(
  event: Pick<CalendarEvent, "all_day" | "reminder_minutes">,
  userDefaults: unknown,
): number[] {
  if (Array.isArray(event.reminder_minutes)) return clampReminderList(event.reminder_minutes, event.all_day);
  return event.all_day ? [] : normalizeReminderMinutes(userDefaults);
}

/** When a reminder fires. An all-day reminder's time of day is read on the display zone's clock. */
export function reminderInstantMs(
  event: Pick<CalendarEvent, "all_day" | "starts_at">,
  minutes: number,
): number {
  if (!event.all_day) return new Date(event.starts_at).getTime() - minutes * msPerMinute;
  return fromZoneTime(reminderTimeFor(reminderAnchor(event), minutes)).getTime();
}

/**
 * A number per local calendar day, one apart for consecutive days. Counted from the local date's fields
 * rather than from the epoch value of local midnight, which near UTC+12/+13 rounds to different days on
 * either side of a daylight-saving change.
 */
export function localDayNumber(date: Date): number {
  return Math.round(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / 86_400_000);
}

export function parseTimeOfDay(text: string): [number, number] | null {
  const match = /^(\d{1,2}):(\d{2})$/.exec(text);
  if (!match) return null;
  const hour = Number(match[1]);
  const minute = Number(match[2]);
  return hour < 24 && minute < 60 ? [hour, minute] : null;
}

export function clockText(date: Date): string {
  return `${String(date.getHours()).padStart(2, "0")}:${String(date.getMinutes()).padStart(2, "0")}`;
}

function dayLead(anchor: ReminderAnchor, daysBefore: number, hour: number, minute: number): number {
  // Local calendar arithmetic, so a daylight-saving change keeps the chosen wall-clock time.
  const at = new Date(anchor.start.getTime());
  at.setDate(at.getDate() - daysBefore);
  at.setHours(hour, minute, 0, 0);
  return minutesBetween(anchorInstant(anchor), at);
}

export function customReminderMinutes(anchor: ReminderAnchor, request: CustomReminder): CustomReminderResult {
  const { amount, unit } = request;
  if (!Number.isInteger(amount) || amount < 0) return { problem: "invalid" };
  if (!isDayUnit(unit)) {
    if (anchor.allDay) return { problem: "invalid" };
    const lead = unit === "hours" ? amount * minutesPerHour : amount;
    return lead > longestLead ? { problem: "tooEarly" } : { minutes: [lead] };
  }
  const time = parseTimeOfDay(request.time);
  if (!time) return { problem: "invalid" };
  const [hour, minute] = time;
  const days = unit === "weeks" ? amount * daysPerWeek : amount;
  const floor = reminderFloor(anchor.allDay);
  const lead = dayLead(anchor, days, hour, minute);
  // A day count beyond any date the platform can hold gives no date at all: still far too early.
  if (!Number.isFinite(lead) || lead > longestLead) return { problem: "tooEarly" };
  if (lead < floor) return { problem: "afterStart" };
  if (!request.daily) return { minutes: [lead] };
  const leads: number[] = [];
  for (let k = days; k >= 0; k -= 1) {
    const value = dayLead(anchor, k, hour, minute);
    if (value >= floor) leads.push(value);
  }
  return { minutes: leads };
}

export function groupReminderRows(anchor: ReminderAnchor, list: unknown): ReminderRow[] {
  const items = clampReminderList(list, anchor.allDay).map((minutes) => ({
    minutes,
    at: reminderTimeFor(anchor, minutes),
  }));
  const rows: ReminderRow[] = [];
  let i = 0;
  while (i < items.length) {
    const run = [items[i]!];
    const time = clockText(run[0]!.at);
    for (let next = items[i + run.length]; next; next = items[i + run.length]) {
      const previous = run[run.length - 1]!;
      if (clockText(next.at) !== time || localDayNumber(next.at) !== localDayNumber(previous.at) + 1) break;
      run.push(next);
    }
    if (run.length >= dailyRowMinimum) {
      rows.push({
        kind: "daily",
        from: run[0]!.at,
        to: run[run.length - 1]!.at,
        time,
        minutes: run.map((r) => r.minutes),
      });
    } else {
      for (const r of run) rows.push({ kind: "single", at: r.at, minutes: r.minutes });
    }
    i += run.length;
  }
  return rows;
}

// Which reminders and travel alerts are due at a tick, and which were missed while the computer slept.
// Plain functions: the set of keys already rung is passed in and never changed here.

import { eventReminderMinutes, reminderInstantMs, type CalendarEvent } from "@/calendar";
import { eventAnchorMs, isStillAhead, msPerDay, msPerMinute } from "@/surfaces/schedule/schedule";
import { dueWindowMs, missedNoticesPerWake } from "./constants";

export interface ReminderAlert {
  event: CalendarEvent;
  key: string;
  minutesLeft: number;
}

export interface MissedReminder {
  event: CalendarEvent;
  /** Every reminder key of the event. */
  keys: string[];
  /** The event's anchor is at or before now. */
  started: boolean;
}

/** A moved event (new start) or a changed lead has a new key, so it rings again. */
export function reminderKey(event: Pick<CalendarEvent, "id" | "starts_at">, minutes: number): string {
  return `${event.id}:${event.starts_at}:${minutes}`;
}

export function travelKey(event: Pick<CalendarEvent, "id" | "starts_at">, travelMinutes: number): string {
  return `${event.id}:${event.starts_at}:travel:${travelMinutes}`;
}

function isDue(at: number, now: number): boolean {
  return now - dueWindowMs < at && at <= now;
}

/**
 * At most one alert per event and tick, for its latest due lead. That lead rings unless it rang already;
 * an earlier lead still inside the due window does not hold it back, so closely spaced reminders of one
 * event each ring near their own time.
 */
export function dueReminders(
  events: readonly CalendarEvent[],
  defaults: unknown,
  now: number,
  fired: ReadonlySet<string>,
): ReminderAlert[] {
  const alerts: ReminderAlert[] = [];
  for (const event of events) {
    if (!isStillAhead(event, now)) continue;
    let latest: { at: number; minutes: number } | null = null;
    for (const minutes of eventReminderMinutes(event, defaults)) {
      const at = reminderInstantMs(event, minutes);
      if (isDue(at, now) && (latest === null || at > latest.at)) latest = { at, minutes };
    }
    if (latest === null) continue;
    const key = reminderKey(event, latest.minutes);
    if (fired.has(key)) continue;
    const minutesLeft = Math.ceil((eventAnchorMs(event) - now) / msPerMinute);
    alerts.push({ event, key, minutesLeft: event.all_day ? minutesLeft : Math.max(1, minutesLeft) });
  }
  return alerts;
}

export function dueTravelAlerts(
  events: readonly CalendarEvent[],
  now: number,
  fired: ReadonlySet<string>,
): ReminderAlert[] {
  const alerts: ReminderAlert[] = [];
  for (const event of events) {
    const travel = event.travel_minutes ?? 0;
    const start = new Date(event.starts_at).getTime();
    if (event.all_day || !(travel > 0) || !Number.isFinite(start) || start <= now) continue;
    const key = travelKey(event, travel);
    if (!isDue(start - travel * msPerMinute, now) || fired.has(key)) continue;
    alerts.push({ event, key, minutesLeft: Math.max(1, Math.ceil((start - now) / msPerMinute)) });
  }
  return alerts;
}

function isOver(event: CalendarEvent, anchor: number, now: number): boolean {
  if (event.all_day) return anchor + msPerDay <= now;
  return new Date(event.ends_at).getTime() <= now;
}

/**
 * Events whose reminder fell between the last tick before a sleep and now, except those the due rule rings
 * (still ahead, reminder inside the due window): every reminder that fell during the stop gets exactly one
 * of the two. The 3 earliest.
 */
export function missedReminders(
  events: readonly CalendarEvent[],
  defaults: unknown,
  lastTick: number,
  now: number,
  fired: ReadonlySet<string>,
): MissedReminder[] {
  const missed: MissedReminder[] = [];
  for (const event of events) {
    const leads = eventReminderMinutes(event, defaults);
    const anchor = eventAnchorMs(event);
    if (leads.length === 0 || !Number.isFinite(anchor) || isOver(event, anchor, now)) continue;
    const keys = leads.map((minutes) => reminderKey(event, minutes));
    const fell = leads.some((minutes) => {
      const at = reminderInstantMs(event, minutes);
      return lastTick < at && at <= now && !(isDue(at, now) && isStillAhead(event, now));
    });
    if (fell && !keys.some((key) => fired.has(key))) missed.push({ event, keys, started: anchor <= now });
  }
  return missed
    .sort((a, b) => eventAnchorMs(a.event) - eventAnchorMs(b.event))
    .slice(0, missedNoticesPerWake);
}

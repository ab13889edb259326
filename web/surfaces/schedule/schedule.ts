// Which meeting comes next and how long until it starts: the answers every desktop surface shows. Plain
// functions over event records and epoch milliseconds.

import { reminderInstantMs, type CalendarEvent } from "@/calendar";

export const msPerMinute = 60_000;
export const minutesPerHour = 60;
export const msPerDay = 86_400_000;
/** A meeting that started less than this long ago still counts as the next one. */
export const startedGraceMs = 300_000;
export const soonMinutes = 15;
export const urgentMinutes = 5;
export const trayTitleLength = 20;

export type Urgency = "normal" | "soon" | "urgent";

export interface TrayBadge {
  text: string;
  urgency: Urgency;
}

type ScheduledEvent = Pick<CalendarEvent, "id" | "starts_at" | "ends_at" | "all_day">;

/** An unreadable date gives NaN, and every comparison with NaN is false. */
function instantOf(text: string): number {
  return new Date(text).getTime();
}

/** A timed event's start; an all-day event's local midnight (display zone) of its date. */
export function eventAnchorMs(event: Pick<CalendarEvent, "all_day" | "starts_at">): number {
  return reminderInstantMs(event, 0);
}

export function isStillAhead(event: Pick<CalendarEvent, "all_day" | "starts_at">, now: number): boolean {
  const anchor = eventAnchorMs(event);
  if (!Number.isFinite(anchor)) return false;
  return event.all_day ? now < anchor + msPerDay : anchor > now;
}

export function upcomingTimedEvents<E extends ScheduledEvent>(events: readonly E[], now: number): E[] {
  return events
    .filter((event) => {
      if (event.all_day) return false;
      const start = instantOf(event.starts_at);
      return Number.isFinite(start) && start > now - startedGraceMs && instantOf(event.ends_at) > now;
    })
    .sort((a, b) => instantOf(a.starts_at) - instantOf(b.starts_at) || a.id - b.id);
}

export function nextEvent<E extends ScheduledEvent>(events: readonly E[], now: number): E | null {
  return upcomingTimedEvents(events, now)[0] ?? null;
}

/** "now" (a marker each caller translates), "7m", "1h", "1h 05m"; null beyond 24 hours. */
export function countdownText(start: number, now: number): string | null {
  const d = start - now;
  if (d <= 0) return "now";
  if (d > msPerDay) return null;
  const m = Math.ceil(d / msPerMinute);
  if (m < minutesPerHour) return `${m}m`;
  const h = Math.floor(m / minutesPerHour);
  const r = m % minutesPerHour;
  return r === 0 ? `${h}h` : `${h}h ${String(r).padStart(2, "0")}m`;
}

export function urgencyFor(minutes: number): Urgency {
  if (minutes <= urgentMinutes) return "urgent";
  if (minutes <= soonMinutes) return "soon";
  return "normal";
}

/** Counted in code points, so a character outside the Basic Multilingual Plane is one, not two. */
export function truncateTitle(text: string, max = trayTitleLength): string {
  const cleaned = text.replace(/\s+/g, " ").trim();
  const points = Array.from(cleaned);
  if (points.length <= max) return cleaned;
  return `${points
    .slice(0, max - 1)
    .join("")
    .trimEnd()}…`;
}

/** The next midnight on the computer's own clock: the badge follows the tray's clock, not the display zone. */
function nextSystemMidnight(now: number): number {
  const midnight = new Date(now);
  midnight.setHours(24, 0, 0, 0);
  return midnight.getTime();
}

export function trayBadgeFor(start: number, now: number, nowLabel: string): TrayBadge | null {
  if (!(start < nextSystemMidnight(now))) return null;
  const d = start - now;
  if (d <= 0) return { text: nowLabel, urgency: "urgent" };
  const m = Math.ceil(d / msPerMinute);
  const text = m < minutesPerHour ? String(m) : `${Math.floor(m / minutesPerHour)}h`;
  return { text, urgency: urgencyFor(m) };
}

/** Any letter case is accepted here; the host keeps only lower-case schemes. */
export function meetingUrlOf(event: Pick<CalendarEvent, "meeting_url">): string | null {
  const url = event.meeting_url;
  if (typeof url !== "string" || url === "") return null;
  return /^https?:\/\//i.test(url) ? url : null;
}

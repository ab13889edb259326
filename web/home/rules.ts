// What the home page derives from the user and the day: the greeting's name, runs of back-to-back
// meetings and the break after them, when the next event is, and the week's bars.

import type { CalendarEvent } from "@/calendar";
import { addDays, startOfDay } from "@/core/time";

/** Events this close after the latest end so far still belong to the run. */
export const backToBackGapMinutes = 5;
/** The break offered after a run. */
export const breakMinutes = 15;
/** A run has at least this many meetings. */
export const minimumRunLength = 3;
/** How often today's events are read again for the break card. */
export const breakPollMs = 300_000;

const minuteMs = 60_000;

/** The first word of the user's name, or null without one. */
export function greetingName(name: string | null | undefined): string | null {
  return name?.trim().split(/\s+/)[0] || null;
}

export interface MeetingRun {
  /** Epoch milliseconds. */
  start: number;
  end: number;
  events: CalendarEvent[];
}

interface Span {
  event: CalendarEvent;
  start: number;
  end: number;
}

/** Timed events whose start and end both parse; one without a readable end cannot say when it is over. */
function timedSpans(events: readonly CalendarEvent[]): Span[] {
  return events
    .filter((event) => !event.all_day)
    .map((event) => ({ event, start: Date.parse(event.starts_at), end: Date.parse(event.ends_at) }))
    .filter((span) => Number.isFinite(span.start) && Number.isFinite(span.end));
}

/**
 * The first run of at least three meetings that has not ended yet; each meeting of a run starts at most
 * 5 minutes after the latest end so far (overlapping ones too).
 */
export function findBackToBackRun(events: readonly CalendarEvent[], now: number): MeetingRun | null {
  const spans = timedSpans(events).sort((a, b) => a.start - b.start);
  let run: Span[] = [];
  let latestEnd = 0;
  const judged = (): MeetingRun | null =>
    run.length >= minimumRunLength && latestEnd > now
      ? { start: run[0]!.start, end: latestEnd, events: run.map((s) => s.event) }
      : null;
  for (const span of spans) {
    if (run.length > 0 && span.start - latestEnd > backToBackGapMinutes * minuteMs) {
      const found = judged();
      if (found) return found;
      run = [];
    }
    latestEnd = run.length === 0 ? span.end : Math.max(latestEnd, span.end);
    run.push(span);
  }
  return judged();
}

/** The 15 minutes right after the run, unless another timed event takes part of them. */
export function findBreakSlot(
  run: MeetingRun,
  events: readonly CalendarEvent[],
): { start: number; end: number } | null {
  const slot = { start: run.end, end: run.end + breakMinutes * minuteMs };
  const inRun = new Set(run.events.map((e) => e.id));
  const taken = timedSpans(events).some(
    (span) => !inRun.has(span.event.id) && span.start < slot.end && span.end > slot.start,
  );
  return taken ? null : slot;
}

const sameDay = (a: Date, b: Date) =>
  a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();

/** "today" or "tomorrow" when the wall-clock date is one of them, else null. */
export function nextEventDayLabel(date: Date, now: Date): "today" | "tomorrow" | null {
  if (sameDay(date, now)) return "today";
  if (sameDay(date, addDays(startOfDay(now), 1))) return "tomorrow";
  return null;
}

/** "now" while the event runs, else the minutes until it starts, rounded up and at least one. */
export function nextEventStartsIn(start: Date, end: Date, now: Date): "now" | { minutes: number } {
  if (start <= now && now < end) return "now";
  return { minutes: Math.max(1, Math.ceil((start.getTime() - now.getTime()) / minuteMs)) };
}

/** An account's share of the busiest account's time, as a bar width in percent. */
export function weekBarPercent(busyMinutes: number, largestMinutes: number): number {
  return (busyMinutes / Math.max(largestMinutes, 1)) * 100;
}

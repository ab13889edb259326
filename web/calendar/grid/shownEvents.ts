// Whether a period's answer changes what the grid shows. A switch to a narrower view (month to week, week
// to day) asks for events the grid already holds; handing the grid a new list of the same events makes it
// draw every one of them again, the costliest thing the calendars page does after its first load.

import type { CalendarGridEvent } from "./gridEvents";

const dayMs = 86_400_000;

/** A JSON value as the service sends it, compared field by field. */
function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  const keysB = Object.keys(b);
  if (keysA.length !== keysB.length) return false;
  const recordB = b as Record<string, unknown>;
  return keysA.every(
    (key) => Object.hasOwn(recordB, key) && sameValue((a as Record<string, unknown>)[key], recordB[key]),
  );
}

/** Everything the grid draws of an event and hands back on a click, the service's record included. */
function sameGridEvent(a: CalendarGridEvent, b: CalendarGridEvent): boolean {
  return (
    a.title === b.title &&
    a.start.getTime() === b.start.getTime() &&
    a.end.getTime() === b.end.getTime() &&
    a.allDay === b.allDay &&
    a.borderColor === b.borderColor &&
    a.backgroundColor === b.backgroundColor &&
    a.startEditable === b.startEditable &&
    a.durationEditable === b.durationEditable &&
    a.classNames.length === b.classNames.length &&
    a.classNames.every((name, i) => name === b.classNames[i]) &&
    sameValue(a.extendedProps.event, b.extendedProps.event)
  );
}

/**
 * The list to hand the grid for `next`, the answer for the period from `start` to `end` (wall-clock
 * times): `shown` itself when it already holds every event of the answer unchanged and nothing else the
 * grid would draw in the period, so the grid keeps what it drew; otherwise `next`. Events of `shown`
 * outside the period are never drawn in it, so keeping them changes nothing on screen.
 */
export function keepShownEvents(
  shown: CalendarGridEvent[],
  next: CalendarGridEvent[],
  start: Date,
  end: Date,
): CalendarGridEvent[] {
  if (shown === next || shown.length < next.length) return next;
  const byId = new Map(shown.map((event) => [event.id, event]));
  for (const event of next) {
    const held = byId.get(event.id);
    if (!held || !sameGridEvent(held, event)) return next;
  }
  // What the grid draws in the period must all be in the answer. It draws an event whose span meets the
  // period (ends exclusive); one without a length it draws as a day long, so a day is counted for it.
  const nextIds = new Set(next.map((event) => event.id));
  const [from, to] = [start.getTime(), end.getTime()];
  for (const event of shown) {
    const eventStart = event.start.getTime();
    const eventEnd = Math.max(
      event.end.getTime(),
      eventStart >= event.end.getTime() ? eventStart + dayMs : 0,
    );
    if (eventStart < to && eventEnd > from && !nextIds.has(event.id)) return next;
  }
  return shown;
}

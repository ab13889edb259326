// Expands stored events (single ones and series with simple rules) into the occurrences the API shows.
// An occurrence of a series has the id OCCURRENCE_BASE + series id * SERIES_SPAN + its index, so its id
// stays stable while the series lives and leads back to the series without a table.
import type { Db, EventFields, Recurrence, StoredEvent } from '../store/model.ts';
import { parseDate, parseInstant } from '../validate.ts';
import { DAY, dateText, fromWallClock, wallClock } from './zone.ts';

export const OCCURRENCE_BASE = 1_000_000_000;
const SERIES_SPAN = 10_000;
const MAX_OCCURRENCES = SERIES_SPAN - 1;
const dayCodes = ['SU', 'MO', 'TU', 'WE', 'TH', 'FR', 'SA'];

export interface Occurrence extends EventFields {
  id: number;
  event: StoredEvent;
  /** null for a single event */
  index: number | null;
  startMs: number;
  endMs: number;
}

/** Start and end instants; all-day dates count from UTC midnight with an exclusive end. */
export function spanOf(fields: Pick<EventFields, 'starts_at' | 'ends_at' | 'all_day'>): [number, number] {
  if (fields.all_day) {
    const s = parseDate(fields.starts_at.slice(0, 10));
    const e = parseDate(fields.ends_at.slice(0, 10));
    const start = s ? Date.UTC(s[0], s[1] - 1, s[2]) : 0;
    const end = e ? Date.UTC(e[0], e[1] - 1, e[2]) : start + DAY;
    return [start, end > start ? end : start + DAY];
  }
  const start = parseInstant(fields.starts_at) ?? 0;
  const end = parseInstant(fields.ends_at) ?? start;
  return [start, Math.max(end, start)];
}

export function occurrenceId(seriesId: number, index: number): number {
  return OCCURRENCE_BASE + seriesId * SERIES_SPAN + index;
}

export function decodeOccurrenceId(id: number): { seriesId: number; index: number } | null {
  if (id < OCCURRENCE_BASE) return null;
  const rest = id - OCCURRENCE_BASE;
  return { seriesId: Math.floor(rest / SERIES_SPAN), index: rest % SERIES_SPAN };
}

interface Start {
  // wall-clock date of the start in the event's zone (timed) or the calendar date (all-day)
  y: number;
  m: number;
  d: number;
  hour: number;
  minute: number;
}

function startOf(event: StoredEvent, startMs: number): Start {
  if (event.all_day) {
    const dt = new Date(startMs);
    return { y: dt.getUTCFullYear(), m: dt.getUTCMonth() + 1, d: dt.getUTCDate(), hour: 0, minute: 0 };
  }
  const w = wallClock(startMs, event.timezone);
  return { y: w.year, m: w.month, d: w.day, hour: w.hour, minute: w.minute };
}

/** Calendar dates of a rule's occurrences, in order, from the series' first date on. */
function* ruleDates(rule: Recurrence, first: Start): Generator<[number, number, number]> {
  const base = Date.UTC(first.y, first.m - 1, first.d);
  const interval = Math.max(1, rule.interval);
  const untilParts = rule.until ? parseDate(rule.until) : null;
  const until = untilParts ? Date.UTC(untilParts[0], untilParts[1] - 1, untilParts[2]) : Infinity;
  let produced = 0;
  const limit = Math.min(rule.count ?? MAX_OCCURRENCES, MAX_OCCURRENCES);
  const emit = (ms: number): boolean => {
    if (ms > until || produced >= limit) return false;
    produced += 1;
    return true;
  };
  for (let step = 0; produced < limit && step < 40_000; step += 1) {
    if (rule.freq === 'daily') {
      const ms = base + step * interval * DAY;
      if (!emit(ms)) return;
      yield toParts(ms);
    } else if (rule.freq === 'weekly') {
      const weekday = new Date(base).getUTCDay();
      const monday = base - ((weekday + 6) % 7) * DAY + step * interval * 7 * DAY;
      const days = rule.by_day.length ? rule.by_day : [dayCodes[weekday] ?? 'MO'];
      const offsets = days.map((c) => (dayCodes.indexOf(c) + 6) % 7).sort((a, b) => a - b);
      for (const offset of offsets) {
        const ms = monday + offset * DAY;
        if (ms < base) continue;
        if (!emit(ms)) return;
        yield toParts(ms);
      }
    } else {
      const months = rule.freq === 'monthly' ? step * interval : step * interval * 12;
      const probe = new Date(Date.UTC(first.y, first.m - 1 + months, first.d));
      if (probe.getUTCDate() !== first.d) continue; // that month has no such day
      const ms = probe.getTime();
      if (!emit(ms)) return;
      yield toParts(ms);
    }
  }
}

function toParts(ms: number): [number, number, number] {
  const d = new Date(ms);
  return [d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()];
}

function fieldsOf(event: StoredEvent): EventFields {
  return {
    title: event.title,
    starts_at: event.starts_at,
    ends_at: event.ends_at,
    all_day: event.all_day,
    location: event.location,
    description: event.description,
    meeting_url: event.meeting_url,
    travel_minutes: event.travel_minutes,
    reminder_minutes: event.reminder_minutes,
    my_response: event.my_response,
    attendees: event.attendees,
  };
}

function build(
  event: StoredEvent,
  index: number,
  date: [number, number, number],
  first: Start,
  length: number,
): Occurrence {
  const [y, m, d] = date;
  const s = event.all_day
    ? Date.UTC(y, m - 1, d)
    : fromWallClock(y, m, d, first.hour, first.minute, event.timezone);
  const base: EventFields = {
    ...fieldsOf(event),
    starts_at: event.all_day ? dateText(y, m, d) : new Date(s).toISOString(),
    ends_at: event.all_day
      ? dateText(...toParts(s + Math.max(length, DAY)))
      : new Date(s + length).toISOString(),
  };
  const fields = { ...base, ...event.overrides[String(index)] };
  const [startMs, endMs] = spanOf(fields);
  return { ...fields, id: occurrenceId(event.id, index), event, index, startMs, endMs };
}

/** Every occurrence of one event that overlaps [from, to). */
export function occurrencesOf(event: StoredEvent, from: number, to: number): Occurrence[] {
  const [startMs, endMs] = spanOf(event);
  if (!event.recurrence) {
    return endMs > from && startMs < to
      ? [{ ...fieldsOf(event), id: event.id, event, index: null, startMs, endMs }]
      : [];
  }
  const length = endMs - startMs;
  const first = startOf(event, startMs);
  const out: Occurrence[] = [];
  let index = -1;
  // Dates are compared loosely first (two days of slack for zones and moved occurrences), so only
  // occurrences near the window pay for the zone conversion.
  const slack = 2 * DAY + length;
  for (const date of ruleDates(event.recurrence, first)) {
    index += 1;
    const dateMs = Date.UTC(date[0], date[1] - 1, date[2]);
    if (dateMs - slack >= to) break;
    if (dateMs + slack < from || event.cancelled.includes(index)) continue;
    const occurrence = build(event, index, date, first, length);
    if (occurrence.endMs > from && occurrence.startMs < to) out.push(occurrence);
  }
  return out;
}

/** The visible occurrences of a user's events overlapping [from, to), in start order, declined ones left out. */
export function visibleOccurrences(db: Db, userId: number, from: number, to: number): Occurrence[] {
  const shown = new Set(
    db.calendars
      .filter((c) => c.visible && db.accounts.some((a) => a.id === c.account_id && a.user_id === userId))
      .map((c) => c.id),
  );
  const out: Occurrence[] = [];
  for (const event of db.events) {
    if (event.user_id !== userId || event.hidden || !shown.has(event.calendar_id)) continue;
    // An invitation the user declined leaves the calendar; its page still finds it by id.
    out.push(...occurrencesOf(event, from, to).filter((o) => o.my_response !== 'declined'));
  }
  return out.sort((a, b) => a.startMs - b.startMs || a.id - b.id);
}

/** Finds the occurrence with that id among the user's events (hidden ones excluded). */
export function findOccurrence(db: Db, userId: number, id: number): Occurrence | null {
  const decoded = decodeOccurrenceId(id);
  const event = db.events.find(
    (e) => e.user_id === userId && !e.hidden && e.id === (decoded ? decoded.seriesId : id),
  );
  if (!event || Boolean(event.recurrence) !== Boolean(decoded)) return null;
  if (!decoded || !event.recurrence) return occurrencesOf(event, -Infinity, Infinity)[0] ?? null;
  if (event.cancelled.includes(decoded.index)) return null;
  const [startMs, endMs] = spanOf(event);
  const first = startOf(event, startMs);
  let index = -1;
  for (const date of ruleDates(event.recurrence, first)) {
    index += 1;
    if (index === decoded.index) return build(event, index, date, first, endMs - startMs);
  }
  return null;
}

/** Removes one occurrence (a cancelled index of its series) or the whole event. */
export function removeOccurrence(db: Db, o: Occurrence, series: boolean): void {
  if (o.index === null || series) db.events = db.events.filter((e) => e.id !== o.event.id);
  else if (!o.event.cancelled.includes(o.index)) o.event.cancelled.push(o.index);
}

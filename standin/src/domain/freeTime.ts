// Busy and free time computed from the user's own events and bookings: availability, booking slots and
// invitation suggestions all come from here.
import type { BookingLink, Db, TimeRange, WeekdayKey } from '../store/model.ts';
import { weekdayKeys } from '../store/model.ts';
import { visibleOccurrences } from './occurrences.ts';
import { DAY, MINUTE, addDays, fromWallClock, minutesOfTime, startOfDay, wallClock } from './zone.ts';

export type Range = [number, number];

/** Sorted, merged union of ranges. */
export function merge(ranges: Range[]): Range[] {
  const sorted = ranges.filter(([s, e]) => e > s).sort((a, b) => a[0] - b[0]);
  const out: Range[] = [];
  for (const [s, e] of sorted) {
    const last = out[out.length - 1];
    if (last && s <= last[1]) last[1] = Math.max(last[1], e);
    else out.push([s, e]);
  }
  return out;
}

/** Timed events the user takes part in (not declined), as busy ranges widened by the buffers. */
export function busyRanges(db: Db, userId: number, from: number, to: number, before = 0, after = 0): Range[] {
  return merge(
    visibleOccurrences(db, userId, from - DAY, to + DAY)
      .filter((o) => !o.all_day && o.my_response !== 'declined')
      .map((o): Range => [o.startMs - before * MINUTE, o.endMs + after * MINUTE]),
  );
}

export function overlapsAny(range: Range, busy: readonly Range[]): boolean {
  return busy.some(([s, e]) => s < range[1] && e > range[0]);
}

/** [from, to) without the busy ranges. */
export function subtract(window: Range, busy: readonly Range[]): Range[] {
  const out: Range[] = [];
  let cursor = window[0];
  for (const [s, e] of busy) {
    if (e <= cursor || s >= window[1]) continue;
    if (s > cursor) out.push([cursor, Math.min(s, window[1])]);
    cursor = Math.max(cursor, e);
  }
  if (cursor < window[1]) out.push([cursor, window[1]]);
  return out;
}

export interface AvailabilityOptions {
  start: number;
  end: number;
  zone: string;
  minMinutes: number;
  bufferBefore: number;
  bufferAfter: number;
  /** minutes since midnight, or null for the whole day */
  workFrom: number | null;
  workTo: number | null;
  weekdaysOnly: boolean;
}

export function freeRanges(db: Db, userId: number, o: AvailabilityOptions): Range[] {
  const busy = busyRanges(db, userId, o.start, o.end, o.bufferBefore, o.bufferAfter);
  const windows: Range[] = [];
  for (
    let day = startOfDay(o.start, o.zone), n = 0;
    day < o.end && n < 400;
    day = addDays(day, 1, o.zone), n += 1
  ) {
    const w = wallClock(day + 12 * 60 * MINUTE, o.zone);
    if (o.weekdaysOnly && (w.weekday === 0 || w.weekday === 6)) continue;
    const from = o.workFrom === null ? day : at(w, o.workFrom, o.zone);
    const to = o.workTo === null ? addDays(day, 1, o.zone) : at(w, o.workTo, o.zone);
    windows.push([Math.max(from, o.start), Math.min(to, o.end)]);
  }
  return windows
    .filter(([s, e]) => e > s)
    .flatMap((window) => subtract(window, busy))
    .filter(([s, e]) => e - s >= o.minMinutes * MINUTE);
}

function at(w: { year: number; month: number; day: number }, minutes: number, zone: string): number {
  if (minutes >= 1440) return fromWallClock(w.year, w.month, w.day + 1, 0, 0, zone);
  return fromWallClock(w.year, w.month, w.day, Math.floor(minutes / 60), minutes % 60, zone);
}

/**
 * Free start times of a booking link in [from, to), honouring its hours (read in `zone`, the owner's),
 * notice, window and limits.
 */
export function linkSlots(
  db: Db,
  link: BookingLink,
  zone: string,
  from: number,
  to: number,
  now: number,
): Range[] {
  const duration = link.duration_minutes * MINUTE;
  const step = (link.slot_interval_minutes ?? link.duration_minutes) * MINUTE;
  const earliest = Math.max(from, now + link.min_notice_minutes * MINUTE);
  const latest = Math.min(to, now + link.booking_window_days * DAY);
  if (latest <= earliest) return [];
  const busy = busyRanges(
    db,
    link.user_id,
    earliest,
    latest,
    link.buffer_before_minutes,
    link.buffer_after_minutes,
  );
  const out: Range[] = [];
  for (
    let day = startOfDay(earliest, zone), n = 0;
    day < latest && n < 400;
    day = addDays(day, 1, zone), n += 1
  ) {
    const w = wallClock(day + 12 * 60 * MINUTE, zone);
    const key = weekdayKeys[w.weekday] ?? 'mon';
    const dayEnd = addDays(day, 1, zone);
    const taken = db.bookings.filter((b) => {
      const s = Date.parse(b.starts_at);
      return b.booking_link_id === link.id && b.status !== 'cancelled' && s >= day && s < dayEnd;
    }).length;
    for (const range of link.availability[key]) {
      const rf = minutesOfTime(range.from);
      const rt = minutesOfTime(range.to);
      if (rf === null || rt === null) continue;
      const end = at(w, rt, zone);
      for (let s = at(w, rf, zone); s + duration <= end; s += step) {
        if (link.max_per_day !== null && taken >= link.max_per_day) break;
        if (s < earliest || s >= latest) continue;
        if (overlapsAny([s, s + duration], busy)) continue;
        out.push([s, s + duration]);
      }
    }
  }
  return out.sort((a, b) => a[0] - b[0]);
}

/** Weekdays nine to five. */
export function defaultAvailability(): Record<WeekdayKey, TimeRange[]> {
  const day = (open: boolean): TimeRange[] => (open ? [{ from: '09:00', to: '17:00' }] : []);
  return {
    mon: day(true),
    tue: day(true),
    wed: day(true),
    thu: day(true),
    fri: day(true),
    sat: day(false),
    sun: day(false),
  };
}

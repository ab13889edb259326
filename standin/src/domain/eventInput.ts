// Reads event bodies (create, update, reminders) into checked values with pointers for every problem.
import type { Recurrence } from '../store/model.ts';
import type { BodyReader } from '../validate.ts';
import { emailPattern, parseDate, parseInstant } from '../validate.ts';

const LONGEST_LEAD = 40_320;
const MOST_REMINDERS = 31;
const dayCodes = ['SU', 'MO', 'TU', 'WE', 'TH', 'FR', 'SA'];

/** A reminder list: distinct whole minutes in range, stored earliest reminder first. */
export function readReminders(b: BodyReader, pointer: string, allDay: boolean): number[] | null | undefined {
  const list = b.list(pointer, { nullable: true, max: MOST_REMINDERS });
  if (!list) return list;
  const floor = allDay ? -1439 : 0;
  const values = list.map((_, i) =>
    b.int(`${pointer}/${i}`, { required: true, min: floor, max: LONGEST_LEAD }),
  );
  const seen = new Set<number>();
  values.forEach((v, i) => {
    if (v == null) return;
    if (seen.has(v)) b.fail(`${pointer}/${i}`, 'duplicate');
    seen.add(v);
  });
  return [...seen].sort((x, y) => y - x);
}

export function readRecurrence(b: BodyReader, startDate: string | null): Recurrence | null | undefined {
  const rule = b.object('/recurrence', { nullable: true });
  if (!rule) return rule;
  const freq = b.str('/recurrence/freq', { required: true, oneOf: ['daily', 'weekly', 'monthly', 'yearly'] });
  const interval = b.int('/recurrence/interval', { required: true, min: 1, max: 99 });
  const days = b.list('/recurrence/by_day', { required: true, max: 7 }) ?? [];
  days.forEach((_, i) => b.str(`/recurrence/by_day/${i}`, { required: true, oneOf: dayCodes }));
  if (freq === 'weekly' && days.length === 0) b.fail('/recurrence/by_day', 'required');
  const count = b.int('/recurrence/count', { nullable: true, min: 1, max: 730 });
  const until = b.date('/recurrence/until', { nullable: true });
  if (count != null && until != null) b.fail('/recurrence/until', 'invalid');
  if (until && startDate && until < startDate) b.fail('/recurrence/until', 'endBeforeStart');
  if (!freq || !interval) return undefined;
  return {
    freq: freq as Recurrence['freq'],
    interval,
    by_day: freq === 'weekly' ? dayCodes.filter((c) => days.includes(c)) : [],
    count: count ?? null,
    until: until ?? null,
  };
}

export function readAttendees(b: BodyReader): string[] | undefined {
  const list = b.list('/attendees', { max: 100 });
  if (!list) return undefined;
  const out: string[] = [];
  list.forEach((v, i) => {
    if (typeof v !== 'string' || !emailPattern.test(v.trim())) return b.fail(`/attendees/${i}`, 'email');
    const email = v.trim().toLowerCase();
    if (!out.includes(email)) out.push(email);
  });
  return out;
}

/** Start and end checked together: dates for all-day events, instants otherwise, end after start. */
export function checkSpan(b: BodyReader, allDay: boolean, startsAt: string, endsAt: string): void {
  if (allDay) {
    const s = parseDate(startsAt.slice(0, 10));
    const e = parseDate(endsAt.slice(0, 10));
    if (!s) b.fail('/starts_at', 'date');
    if (!e) b.fail('/ends_at', 'date');
    if (s && e && endsAt.slice(0, 10) <= startsAt.slice(0, 10)) b.fail('/ends_at', 'endBeforeStart');
  } else {
    const s = parseInstant(startsAt);
    const e = parseInstant(endsAt);
    if (s === null) b.fail('/starts_at', 'instant');
    if (e === null) b.fail('/ends_at', 'instant');
    if (s !== null && e !== null && e <= s) b.fail('/ends_at', 'endBeforeStart');
  }
}

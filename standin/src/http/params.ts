// Readers of a request's path and query parameters; each answers the request's error when a value is bad.
import type { Account } from '../store/model.ts';
import { addDays, DAY, fromWallClock, isValidZone } from '../domain/zone.ts';
import { parseDate, parseInstant } from '../validate.ts';
import type { AuthedCtx, Ctx } from './context.ts';
import { invalid, notFound } from './reply.ts';

const MAX_RANGE_MS = 400 * DAY;
const MAX_WINDOW_DAYS = 62;

export function intParam(ctx: Ctx, name: string): number {
  const value = Number(ctx.params[name]);
  if (!Number.isSafeInteger(value)) throw notFound();
  return value;
}

/** The account with that id when it is the signed-in user's own; any other answers "not found". */
export function ownAccount(ctx: AuthedCtx, id: number): Account {
  const account = ctx.db.accounts.find((a) => a.id === id && a.user_id === ctx.user.id);
  if (!account) throw notFound();
  return account;
}

/** The `tz` query parameter, or the fallback. */
export function zoneParam(ctx: Ctx, fallback: string): string {
  const zone = ctx.query.get('tz') ?? fallback;
  if (!isValidZone(zone)) throw invalid('/tz', 'timeZone');
  return zone;
}

/** start/end query parameters as instants, checked as a range. */
export function queryRange(ctx: Ctx, startKey = 'start', endKey = 'end'): [number, number] {
  const start = parseInstant(ctx.query.get(startKey) ?? '');
  const end = parseInstant(ctx.query.get(endKey) ?? '');
  if (start === null) throw invalid(`/${startKey}`, ctx.query.has(startKey) ? 'instant' : 'required');
  if (end === null) throw invalid(`/${endKey}`, ctx.query.has(endKey) ? 'instant' : 'required');
  if (end <= start) throw invalid(`/${endKey}`, 'endBeforeStart');
  if (end - start > MAX_RANGE_MS) throw invalid(`/${endKey}`, 'between', { min: 1, max: 400 });
  return [start, end];
}

/** from/to query dates as the instants that open the first day and close the last one in the zone. */
export function dateWindow(ctx: Ctx, zone: string): [number, number] {
  const from = parseDate(ctx.query.get('from') ?? '');
  const to = parseDate(ctx.query.get('to') ?? '');
  if (!from) throw invalid('/from', ctx.query.has('from') ? 'date' : 'required');
  if (!to) throw invalid('/to', ctx.query.has('to') ? 'date' : 'required');
  const start = fromWallClock(from[0], from[1], from[2], 0, 0, zone);
  const end = addDays(fromWallClock(to[0], to[1], to[2], 0, 0, zone), 1, zone);
  if (end <= start) throw invalid('/to', 'endBeforeStart');
  if (end - start > MAX_WINDOW_DAYS * DAY) throw invalid('/to', 'between', { min: 1, max: MAX_WINDOW_DAYS });
  return [start, end];
}

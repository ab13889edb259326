// Duplicate and conflict review for a time window, merging copies and dismissing false duplicates.
import type { AuthedCtx, Route } from '../http/context.ts';
import { get, post } from '../http/routeTable.ts';
import { invalid, notFound, ok, type Reply } from '../http/reply.ts';
import {
  findOccurrence,
  removeOccurrence,
  visibleOccurrences,
  type Occurrence,
} from '../domain/occurrences.ts';
import { isBlock } from '../domain/blocks.ts';
import { eventView } from '../domain/views.ts';
import { MINUTE } from '../domain/zone.ts';
import { intParam, queryRange } from '../http/params.ts';
import { DUPLICATE_TOLERANCE_MS, isSameMeeting } from '../domain/duplicates.ts';

const MAX_PAIRS = 100;
const pairKey = (a: number, b: number): string => (a < b ? `${a}-${b}` : `${b}-${a}`);
const readOnly = (ctx: AuthedCtx, o: Occurrence): boolean => {
  const provider = ctx.db.accounts.find((a) => a.id === o.event.account_id)?.provider;
  return provider === 'device' || provider === 'ics';
};

/** The copy to keep: the one the user organises, else one in a writable calendar, else the older one. */
function keepOf(ctx: AuthedCtx, a: Occurrence, b: Occurrence): number {
  const score = (o: Occurrence): number => (o.event.is_organizer ? 2 : 0) + (readOnly(ctx, o) ? 0 : 1);
  return score(b) > score(a) ? b.id : a.id;
}

export function reviewOf(
  ctx: AuthedCtx,
  start: number,
  end: number,
): { duplicates: unknown[]; conflicts: unknown[] } {
  const dismissed = new Set(ctx.db.dismissed.filter((d) => d.user_id === ctx.user.id).map((d) => d.pair));
  const items = visibleOccurrences(ctx.db, ctx.user.id, start, end).filter((o) => !isBlock(o.event));
  const view = (o: Occurrence): Record<string, unknown> => eventView(ctx.db, o, ctx.services.baseUrl());
  const duplicates: unknown[] = [];
  const duplicatePairs = new Set<string>();
  const comparable = (o: Occurrence) => ({
    accountId: o.event.account_id,
    title: o.title,
    allDay: o.all_day,
    startMs: o.startMs,
    endMs: o.endMs,
  });
  // Sorted by start: a later item starting beyond the tolerance can match none after it either.
  for (let i = 0; i < items.length; i += 1)
    for (
      let j = i + 1;
      j < items.length && items[j]!.startMs - items[i]!.startMs <= DUPLICATE_TOLERANCE_MS;
      j += 1
    ) {
      const [a, b] = [items[i]!, items[j]!];
      const key = pairKey(a.id, b.id);
      if (dismissed.has(key) || !isSameMeeting(comparable(a), comparable(b))) continue;
      duplicatePairs.add(key);
      if (duplicates.length < MAX_PAIRS)
        duplicates.push({ events: [view(a), view(b)], keep_id: keepOf(ctx, a, b) });
    }
  const conflicts: unknown[] = [];
  const timed = items.filter((o) => !o.all_day && o.my_response !== 'declined');
  for (let i = 0; i < timed.length && conflicts.length < MAX_PAIRS; i += 1)
    for (let j = i + 1; j < timed.length; j += 1) {
      const [a, b] = [timed[i]!, timed[j]!];
      if (b.startMs >= a.endMs) break;
      const overlap = Math.min(a.endMs, b.endMs) - b.startMs;
      if (overlap <= 0 || duplicatePairs.has(pairKey(a.id, b.id))) continue;
      conflicts.push({ events: [view(a), view(b)], overlap_minutes: Math.round(overlap / MINUTE) });
      if (conflicts.length >= MAX_PAIRS) break;
    }
  return { duplicates, conflicts };
}

function reviewWindow(ctx: AuthedCtx): Reply {
  const [start, end] = queryRange(ctx);
  return ok(reviewOf(ctx, start, end));
}

function dismissPair(ctx: AuthedCtx): Reply {
  const ids = ctx.body.list('/event_ids', { required: true, min: 2, max: 2 }) ?? [];
  const values = ids.map((_, i) => ctx.body.int(`/event_ids/${i}`, { required: true, min: 1 }));
  ctx.body.check();
  const [a, b] = values as [number, number];
  if (a === b) throw invalid('/event_ids/1', 'duplicate');
  if (!findOccurrence(ctx.db, ctx.user.id, a) || !findOccurrence(ctx.db, ctx.user.id, b)) throw notFound();
  const pair = pairKey(a, b);
  if (!ctx.db.dismissed.some((d) => d.user_id === ctx.user.id && d.pair === pair))
    ctx.db.dismissed.push({ user_id: ctx.user.id, pair });
  return ok(null);
}

function mergeCopy(ctx: AuthedCtx): Reply {
  const copy = findOccurrence(ctx.db, ctx.user.id, intParam(ctx, 'id'));
  if (!copy) throw notFound();
  const keepId = ctx.body.int('/keep_id', { required: true, min: 1 });
  const mode = ctx.body.str('/mode', { required: true, oneOf: ['hide', 'delete'] });
  const confirm = ctx.body.bool('/confirm');
  ctx.body.check();
  if (keepId === copy.id) throw invalid('/keep_id', 'duplicate');
  if (!findOccurrence(ctx.db, ctx.user.id, keepId!)) throw invalid('/keep_id', 'notFound');
  const hasGuests = copy.attendees.length > 0;
  if (mode === 'delete') {
    if (readOnly(ctx, copy)) throw invalid('/mode', 'readOnlyEvent');
    if (hasGuests && confirm !== true) throw invalid('/confirm', 'hasGuests');
    removeOccurrence(ctx.db, copy, false);
    return ok({ kept_id: keepId, mode });
  }
  // Hiding a meeting the user organises leaves its guests invited to something the user no longer sees.
  if (hasGuests && copy.event.is_organizer && confirm !== true) throw invalid('/confirm', 'organizerHide');
  if (copy.index === null) copy.event.hidden = true;
  else copy.event.cancelled.push(copy.index);
  return ok({ kept_id: keepId, mode });
}

export const reviewRoutes: readonly Route[] = [
  get('me/events/review', reviewWindow),
  post('me/events/review/dismiss', dismissPair),
  post('me/events/{id:int}/merge', mergeCopy),
];

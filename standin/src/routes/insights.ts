// The home summary: today's load, the next event, the week's busy time per account, the longest free block.
import type { AuthedCtx, Route } from '../http/context.ts';
import { get } from '../http/routeTable.ts';
import { invalid, ok, type Reply } from '../http/reply.ts';
import { isBlock } from '../domain/blocks.ts';
import { visibleOccurrences } from '../domain/occurrences.ts';
import { eventView } from '../domain/views.ts';
import { merge, subtract, type Range } from '../domain/freeTime.ts';
import { DAY, MINUTE, addDays, fromWallClock, isValidZone, startOfDay, wallClock } from '../domain/zone.ts';

const minutesOf = (ranges: Range[]): number =>
  Math.round(ranges.reduce((sum, [s, e]) => sum + (e - s), 0) / MINUTE);
const clip = (ranges: Range[], [from, to]: Range): Range[] =>
  ranges.map(([s, e]): Range => [Math.max(s, from), Math.min(e, to)]).filter(([s, e]) => e > s);

function homeSummary(ctx: AuthedCtx): Reply {
  const zone = ctx.query.get('tz') ?? ctx.user.time_zone;
  if (!isValidZone(zone)) throw invalid('/tz', 'timeZone');
  const now = ctx.now;
  const dayStart = startOfDay(now, zone);
  const dayEnd = addDays(dayStart, 1, zone);
  const weekday = wallClock(dayStart + 12 * 60 * MINUTE, zone).weekday;
  const weekStart = addDays(dayStart, -((weekday + 6) % 7), zone);
  const weekEnd = addDays(weekStart, 7, zone);
  const all = visibleOccurrences(ctx.db, ctx.user.id, Math.min(weekStart, dayStart), now + 30 * DAY).filter(
    (o) => !isBlock(o.event),
  );
  const timed = all.filter((o) => !o.all_day && o.my_response !== 'declined');
  const today = all.filter((o) => o.endMs > dayStart && o.startMs < dayEnd);
  const todayTimed = timed.filter((o) => o.endMs > dayStart && o.startMs < dayEnd);
  const busyToday = clip(merge(todayTimed.map((o): Range => [o.startMs, o.endMs])), [dayStart, dayEnd]);
  const next = timed.find((o) => o.endMs > now) ?? null;

  const weekTimed = timed.filter((o) => o.endMs > weekStart && o.startMs < weekEnd);
  const byAccount = ctx.db.accounts
    .filter((a) => a.user_id === ctx.user.id)
    .map((a) => ({
      account_id: a.id,
      email: a.email,
      color: a.color,
      busy_minutes: minutesOf(
        clip(
          merge(weekTimed.filter((o) => o.event.account_id === a.id).map((o): Range => [o.startMs, o.endMs])),
          [weekStart, weekEnd],
        ),
      ),
    }))
    .filter((a) => a.busy_minutes > 0)
    .sort((a, b) => b.busy_minutes - a.busy_minutes);

  // The longest free stretch left in today's working day (08:00 to 20:00).
  const w = wallClock(dayStart + 12 * 60 * MINUTE, zone);
  const workStart = Math.max(now, fromWallClock(w.year, w.month, w.day, 8, 0, zone));
  const workEnd = fromWallClock(w.year, w.month, w.day, 20, 0, zone);
  const free = workEnd > workStart ? subtract([workStart, workEnd], busyToday) : [];
  const longest = free.reduce<Range | null>(
    (best, r2) => (!best || r2[1] - r2[0] > best[1] - best[0] ? r2 : best),
    null,
  );

  return ok({
    connected_accounts: ctx.db.accounts.filter((a) => a.user_id === ctx.user.id).length,
    next_event: next ? eventView(ctx.db, next, ctx.services.baseUrl()) : null,
    today: {
      events: today.length,
      busy_minutes: minutesOf(busyToday),
      first_starts_at: todayTimed[0]?.starts_at ?? null,
    },
    week: {
      busy_minutes: minutesOf(
        clip(merge(weekTimed.map((o): Range => [o.startMs, o.endMs])), [weekStart, weekEnd]),
      ),
      by_account: byAccount,
    },
    longest_free_block:
      longest && longest[1] - longest[0] >= 15 * MINUTE
        ? {
            starts_at: new Date(longest[0]).toISOString(),
            ends_at: new Date(longest[1]).toISOString(),
            minutes: Math.round((longest[1] - longest[0]) / MINUTE),
          }
        : null,
  });
}

export const insightRoutes: readonly Route[] = [get('me/insights', homeSummary)];

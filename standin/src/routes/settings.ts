// Language, notification settings, the private calendar feed (handed out, served and revoked) and shared
// availability.
import { digest, newToken } from '../auth/secrets.ts';
import type { AuthedCtx, Ctx, Route } from '../http/context.ts';
import { get, post, put, patch, del, page } from '../http/routeTable.ts';
import { invalid, notFound, ok, type Reply } from '../http/reply.ts';
import { privateFeedEvents, privateFeedOwner, renderCalendar } from '../domain/feeds.ts';
import { freeRanges } from '../domain/freeTime.ts';
import { addressFault } from '../domain/publicAddress.ts';
import { sessionUser } from '../domain/views.ts';
import { minutesOfTime } from '../domain/zone.ts';
import { readReminders } from '../domain/eventInput.ts';
import { parseInstant } from '../validate.ts';
import { zoneParam } from '../http/params.ts';

const webhookPattern = /^https:\/\/\S+$/;
const switches = ['briefing_push', 'briefing_email', 'evening_push', 'change_push', 'travel_push'] as const;

function setLocale(ctx: AuthedCtx): Reply {
  ctx.user.locale = ctx.lang === 'en' ? 'en-US' : 'es-MX';
  return ok(null);
}

function updateNotificationSettings(ctx: AuthedCtx): Reply {
  const b = ctx.body;
  const n = { ...ctx.user.notifications };
  if (b.has('/reminder_minutes')) {
    const list = readReminders(b, '/reminder_minutes', false);
    if (list === null) b.fail('/reminder_minutes', 'list');
    else if (list) {
      if (list.some((v) => v <= 0)) b.fail('/reminder_minutes', 'between', { min: 1, max: 40_320 });
      n.reminder_minutes = list;
    }
  }
  for (const key of switches) {
    const v = b.bool(`/${key}`);
    if (typeof v === 'boolean') n[key] = v;
  }
  const webhook = b.str('/home_assistant_webhook_url', {
    nullable: true,
    max: 2048,
    pattern: webhookPattern,
  });
  const fault = webhook ? addressFault(webhook, ['https']) : null;
  if (fault) b.fail('/home_assistant_webhook_url', fault);
  b.check();
  ctx.user.notifications = n;
  if (webhook !== undefined) ctx.user.home_assistant_webhook_url = webhook;
  return ok(sessionUser(ctx.db, ctx.user));
}

function createPrivateFeed(ctx: AuthedCtx): Reply {
  // The address is handed out once; like every token, only its digest is kept.
  const token = newToken();
  ctx.user.feed_token_hash = digest(token);
  const host = ctx.services.baseUrl().replace(/^https?:\/\//, '');
  return ok({ webcal_url: `webcal://${host}/feeds/private/${token}.ics` }, undefined, 201);
}

// Read by calendar applications, which carry no API token: the address itself is the key. The parameter
// is named as a token so the request log masks it.
function servePrivateFeed(ctx: Ctx): Reply {
  const token = /^([A-Za-z0-9_-]+)\.ics$/.exec(ctx.params.feed_token ?? '')?.[1];
  const owner = token === undefined ? null : privateFeedOwner(ctx.db, token);
  if (!owner) throw notFound();
  return {
    status: 200,
    raw: {
      contentType: 'text/calendar; charset=utf-8',
      bytes: renderCalendar(owner.name, privateFeedEvents(ctx.db, owner, ctx.now), ctx.now),
    },
  };
}

function revokePrivateFeed(ctx: AuthedCtx): Reply {
  ctx.user.feed_token_hash = null;
  return ok(null);
}

function freeTime(ctx: AuthedCtx): Reply {
  const q = ctx.query;
  const start = parseInstant(q.get('start') ?? '');
  const end = parseInstant(q.get('end') ?? '');
  if (start === null) throw invalid('/start', q.has('start') ? 'instant' : 'required');
  if (end === null) throw invalid('/end', q.has('end') ? 'instant' : 'required');
  if (end <= start) throw invalid('/end', 'endBeforeStart');
  if (end - start > 62 * 86_400_000) throw invalid('/end', 'between', { min: 1, max: 62 });
  const zone = zoneParam(ctx, ctx.user.time_zone);
  const num = (key: string, fallback: number, max: number): number => {
    const raw = q.get(key);
    if (raw === null || raw === '') return fallback;
    const v = Number(raw);
    if (!Number.isInteger(v) || v < 0 || v > max) throw invalid(`/${key}`, 'between', { min: 0, max });
    return v;
  };
  const flag = (key: string): boolean => q.get(key) === '1' || q.get(key) === 'true';
  const working = flag('working_hours');
  let workFrom: number | null = null;
  let workTo: number | null = null;
  if (working) {
    workFrom = minutesOfTime(q.get('work_from') ?? '09:00');
    workTo = minutesOfTime(q.get('work_to') ?? '18:00');
    if (workFrom === null) throw invalid('/work_from', 'pattern');
    if (workTo === null || workTo <= workFrom) throw invalid('/work_to', 'endBeforeStart');
  }
  const slots = freeRanges(ctx.db, ctx.user.id, {
    start,
    end,
    zone,
    minMinutes: Math.max(1, num('min_minutes', 30, 1440)),
    bufferBefore: num('buffer_before', 0, 240),
    bufferAfter: num('buffer_after', 0, 240),
    workFrom,
    workTo,
    weekdaysOnly: flag('weekdays_only'),
  });
  return ok({
    slots: slots.map(([s, e]) => ({
      starts_at: new Date(s).toISOString(),
      ends_at: new Date(e).toISOString(),
    })),
  });
}

export const settingRoutes: readonly Route[] = [
  put('me/locale', setLocale, 'none'),
  patch('me/notification-settings', updateNotificationSettings),
  post('me/calendar-feed', createPrivateFeed, 'none'),
  page('GET', 'feeds/private/{feed_token}', servePrivateFeed),
  del('me/calendar-feed', revokePrivateFeed),
  get('me/availability', freeTime),
];

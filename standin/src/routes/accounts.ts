// Calendar accounts, their calendars, provider connections and the device-calendar upload.
import type { AuthedCtx, Ctx, Route } from '../http/context.ts';
import { get, post, put, patch, del, page } from '../http/routeTable.ts';
import { notFound, ok, tooManyRequests, type Reply } from '../http/reply.ts';
import { t } from '../i18n.ts';
import type { Account, Calendar, Db, StoredEvent } from '../store/model.ts';
import { nextId } from '../store/model.ts';
import { accountView, calendarId, calendarView } from '../domain/views.ts';
import { parseDate, parseInstant } from '../validate.ts';
import { intParam, ownAccount } from '../http/params.ts';
import { addAccount, removeAccount } from '../domain/accounts.ts';
import { announceSync } from '../realtime/announce.ts';
import { addressFault } from '../domain/publicAddress.ts';
import { feedEvents, feedFixtures, ownFeedName, renderFeed, type FeedFixture } from '../domain/feeds.ts';

const colorPattern = /^#[0-9a-fA-F]{6}$/;
const feedPattern = /^(https|webcal|webcals):\/\/\S+$/i;
const SYNC_ALL_INTERVAL_MS = 60_000;
/** The service syncs one account at most once a minute on request. */
const SYNC_ONE_INTERVAL_MS = 60_000;

function calendarsOf(db: Db, accountId: number): Calendar[] {
  return db.calendars.filter((c) => c.account_id === accountId);
}

function connectProvider(
  ctx: AuthedCtx,
  provider: 'google' | 'microsoft' | 'icloud',
  email: string,
): Account {
  const existing = ctx.db.accounts.find(
    (a) => a.user_id === ctx.user.id && a.provider === provider && a.email === email,
  );
  if (existing) {
    existing.sync_error = false;
    existing.last_synced_at = new Date(ctx.now).toISOString();
    return existing;
  }
  const names =
    provider === 'icloud' ? ['Home', 'Work'] : provider === 'google' ? [email, 'Birthdays'] : ['Calendar'];
  return addAccount(
    ctx.db,
    ctx.user.id,
    provider,
    email,
    names.map((name) => ({ name, writable: true })),
    { last_synced_at: new Date(ctx.now).toISOString() },
  );
}

/** Connecting a Google or Microsoft account: the provider's e-mail, or one made from the user's. */
function connectOnline(provider: 'google' | 'microsoft'): (ctx: AuthedCtx) => Reply {
  return (ctx) => {
    const email = ctx.body.email('/email') ?? `${ctx.user.email.split('@')[0]}.${provider}@example.com`;
    ctx.body.check();
    return ok(accountView(connectProvider(ctx, provider, email)), undefined, 201);
  };
}

function listAccounts(ctx: AuthedCtx): Reply {
  return ok(ctx.db.accounts.filter((a) => a.user_id === ctx.user.id).map(accountView));
}

function listCalendars(ctx: AuthedCtx): Reply {
  const account = ownAccount(ctx, intParam(ctx, 'id'));
  return ok(calendarsOf(ctx.db, account.id).map(calendarView));
}

function setCalendarVisibility(ctx: AuthedCtx): Reply {
  const account = ownAccount(ctx, intParam(ctx, 'id'));
  const calendars = calendarsOf(ctx.db, account.id);
  const list = ctx.body.list('/calendars', { required: true, max: 500 }) ?? [];
  list.forEach((_, i) => {
    const id = ctx.body.get(`/calendars/${i}/id`);
    const visible = ctx.body.bool(`/calendars/${i}/visible`, { required: true });
    const calendar = calendars.find((c) => calendarId(c) === id);
    if (!calendar) return ctx.body.fail(`/calendars/${i}/id`, 'unknownCalendar');
    if (visible === false && calendar.primary)
      return ctx.body.fail(`/calendars/${i}/visible`, 'primaryVisible');
    if (typeof visible === 'boolean') calendar.visible = visible;
  });
  ctx.body.check();
  return ok(calendars.map(calendarView));
}

function recolourAccount(ctx: AuthedCtx): Reply {
  const account = ownAccount(ctx, intParam(ctx, 'id'));
  const color = ctx.body.str('/color', { required: true, pattern: colorPattern });
  ctx.body.check();
  account.color = color!.toLowerCase();
  return ok(accountView(account));
}

function disconnectAccount(ctx: AuthedCtx): Reply {
  removeAccount(ctx.db, ownAccount(ctx, intParam(ctx, 'id')));
  return ok(null);
}

function syncAll(ctx: AuthedCtx): Reply {
  const last = ctx.user.last_sync_all_at;
  if (last !== null && ctx.now - last < SYNC_ALL_INTERVAL_MS)
    throw tooManyRequests(Math.ceil((SYNC_ALL_INTERVAL_MS - (ctx.now - last)) / 1000));
  ctx.user.last_sync_all_at = ctx.now;
  for (const a of ctx.db.accounts)
    if (a.user_id === ctx.user.id && !a.paused && !a.sync_error)
      a.last_synced_at = new Date(ctx.now).toISOString();
  announceSync(ctx);
  return ok(null, t(ctx.lang, 'syncStarted'), 202);
}

function syncOne(ctx: AuthedCtx): Reply {
  const account = ownAccount(ctx, intParam(ctx, 'id'));
  const last = account.sync_requested_at ?? null;
  if (last !== null && ctx.now - last < SYNC_ONE_INTERVAL_MS)
    throw tooManyRequests(Math.ceil((SYNC_ONE_INTERVAL_MS - (ctx.now - last)) / 1000));
  account.sync_requested_at = ctx.now;
  if (!account.paused && !account.sync_error) account.last_synced_at = new Date(ctx.now).toISOString();
  announceSync(ctx);
  return ok(null, t(ctx.lang, 'syncStarted'), 202);
}

function connectICloud(ctx: AuthedCtx): Reply {
  const email = ctx.body.email('/email', { required: true });
  ctx.body.str('/app_password', { required: true, max: 100 });
  ctx.body.check();
  // The app-specific password would go to the provider; the stand-in has no provider, so it keeps none.
  return ok(accountView(connectProvider(ctx, 'icloud', email!)), undefined, 201);
}

function subscribeToFeed(ctx: AuthedCtx): Reply {
  const url = ctx.body.str('/url', { required: true, max: 2048, pattern: feedPattern });
  const name = ctx.body.str('/name', { max: 100, nullable: true });
  // Only the stand-in's own fixture feeds are read, straight from the fixtures: an outside address is
  // never fetched, so the stand-in reaches no network and follows no link it is given. Any other must
  // be one the service could fetch.
  const own = url ? ownFeedName(url, ctx.services.baseUrl()) : null;
  const fault = url && own === null ? addressFault(url.replace(/^webcals?:/i, 'https:'), ['https']) : null;
  if (fault) ctx.body.fail('/url', fault);
  ctx.body.check();
  const fixture = own === null ? null : feedFixtures[own]!;
  const label = name || fixture?.name || new URL(url!.replace(/^(webcals?|https):/i, 'http:')).hostname;
  const existing = ctx.db.accounts.find(
    (a) => a.user_id === ctx.user.id && a.provider === 'ics' && a.feed_url === url,
  );
  if (existing) {
    existing.sync_error = false;
    existing.email = label;
    return ok(accountView(existing));
  }
  const account = addAccount(ctx.db, ctx.user.id, 'ics', label, [{ name: label, writable: false }], {
    feed_url: url!,
    last_synced_at: new Date(ctx.now).toISOString(),
  });
  if (fixture) addFeedEvents(ctx, account, fixture);
  return ok(accountView(account), undefined, 201);
}

function serveFixtureFeed(ctx: Ctx): Reply {
  const name = /^([a-z0-9-]+)\.ics$/.exec(ctx.params.file ?? '')?.[1];
  const fixture = name !== undefined && Object.hasOwn(feedFixtures, name) ? feedFixtures[name]! : null;
  if (!fixture) throw notFound();
  return {
    status: 200,
    raw: { contentType: 'text/calendar; charset=utf-8', bytes: renderFeed(fixture, ctx.now) },
  };
}

function addDeviceAccount(ctx: AuthedCtx): Reply {
  const installation = ctx.body.str('/installation_id', { required: true, max: 100 });
  const name = ctx.body.str('/name', { required: true, max: 255 });
  ctx.body.check();
  const existing = ctx.db.accounts.find(
    (a) => a.user_id === ctx.user.id && a.provider === 'device' && a.installation_id === installation,
  );
  if (existing) return ok(accountView(existing));
  const account = addAccount(ctx.db, ctx.user.id, 'device', name!, [], { installation_id: installation! });
  return ok(accountView(account), undefined, 201);
}

function replaceDeviceCalendars(ctx: AuthedCtx): Reply {
  const account = deviceAccount(ctx);
  const list = ctx.body.list('/calendars', { required: true, max: 200 }) ?? [];
  const incoming = list.map((_, i) => ({
    id: ctx.body.str(`/calendars/${i}/id`, { required: true, max: 255, trim: false }),
    name: ctx.body.str(`/calendars/${i}/name`, { required: true, max: 255 }),
    color: ctx.body.str(`/calendars/${i}/color`, { nullable: true, pattern: colorPattern }),
    account_name: ctx.body.str(`/calendars/${i}/account_name`, { nullable: true, max: 255 }),
  }));
  const seen = new Set<string>();
  incoming.forEach((c, i) => {
    if (c.id && seen.has(c.id)) ctx.body.fail(`/calendars/${i}/id`, 'duplicate');
    if (c.id) seen.add(c.id);
  });
  ctx.body.check();
  const before = calendarsOf(ctx.db, account.id);
  const gone = new Set(before.filter((c) => !seen.has(c.external_id ?? '')).map((c) => c.id));
  ctx.db.calendars = ctx.db.calendars.filter((c) => !gone.has(c.id));
  ctx.db.events = ctx.db.events.filter((e) => !gone.has(e.calendar_id));
  incoming.forEach((c, i) => {
    const known = before.find((k) => k.external_id === c.id);
    if (known) {
      known.name = c.name!;
      known.color = c.color ?? null;
      known.primary = i === 0;
    } else
      ctx.db.calendars.push({
        id: nextId(ctx.db),
        account_id: account.id,
        external_id: c.id!,
        name: c.name!,
        color: c.color ?? null,
        visible: true,
        primary: i === 0,
        writable: false,
      });
  });
  account.last_synced_at = new Date(ctx.now).toISOString();
  return ok(calendarsOf(ctx.db, account.id).map(calendarView));
}

function uploadDeviceEvents(ctx: AuthedCtx): Reply {
  const account = deviceAccount(ctx);
  const b = ctx.body;
  const calendars = calendarsOf(ctx.db, account.id);
  const ids = (b.list('/calendar_ids', { required: true, max: 200 }) ?? []).map((v, i) => {
    const calendar = calendars.find((c) => c.external_id === v);
    if (!calendar) b.fail(`/calendar_ids/${i}`, 'unknownCalendar');
    return calendar;
  });
  const from = b.instant('/from', { required: true });
  const to = b.instant('/to', { required: true });
  const zone = b.zone('/timezone', { required: true });
  if (from != null && to != null && to <= from) b.fail('/to', 'endBeforeStart');
  const events = (b.list('/events', { required: true, max: 1000 }) ?? []).map((_, i) => {
    const p = `/events/${i}`;
    const allDay = b.bool(`${p}/all_day`, { required: true });
    const start = allDay
      ? b.date(`${p}/starts_at`, { required: true })
      : b.str(`${p}/starts_at`, { required: true });
    const end = allDay
      ? b.date(`${p}/ends_at`, { required: true })
      : b.str(`${p}/ends_at`, { required: true });
    if (!allDay && start && parseInstant(start) === null) b.fail(`${p}/starts_at`, 'instant');
    if (!allDay && end && parseInstant(end) === null) b.fail(`${p}/ends_at`, 'instant');
    const calendarRef = b.str(`${p}/calendar_id`, { required: true, trim: false });
    const calendar = ids.find((c) => c?.external_id === calendarRef);
    if (calendarRef && !calendar) b.fail(`${p}/calendar_id`, 'unknownCalendar');
    return {
      all_day: Boolean(allDay),
      calendar,
      description: b.str(`${p}/description`, { nullable: true, max: 20_000 }) ?? null,
      id: b.str(`${p}/id`, { required: true, max: 255, trim: false }),
      location: b.str(`${p}/location`, { nullable: true, max: 1000 }) ?? null,
      title: b.str(`${p}/title`, { nullable: true, max: 1000 }) ?? '',
      starts_at: start ?? '',
      ends_at: end ?? '',
    };
  });
  b.check();
  const inWindow = (e: StoredEvent): boolean => {
    const s = e.all_day ? Date.UTC(...dateParts(e.starts_at)) : (parseInstant(e.starts_at) ?? 0);
    return s >= from! && s < to!;
  };
  const replaced = new Set(ids.map((c) => c!.id));
  ctx.db.events = ctx.db.events.filter((e) => !(replaced.has(e.calendar_id) && inWindow(e)));
  for (const e of events)
    ctx.db.events.push({
      id: nextId(ctx.db),
      user_id: ctx.user.id,
      account_id: account.id,
      calendar_id: e.calendar!.id,
      external_id: e.id!,
      web_url: null,
      is_organizer: true,
      timezone: zone!,
      share_token: null,
      hidden: false,
      recurrence: null,
      overrides: {},
      cancelled: [],
      title: e.title ?? '',
      starts_at: e.starts_at,
      ends_at: e.ends_at,
      all_day: e.all_day,
      location: e.location,
      description: e.description,
      meeting_url: null,
      travel_minutes: null,
      reminder_minutes: null,
      my_response: null,
      attendees: [],
    });
  account.last_synced_at = new Date(ctx.now).toISOString();
  return ok({ received: events.length });
}

export const accountRoutes: readonly Route[] = [
  get('me/calendar-accounts', listAccounts),
  get('me/calendar-accounts/{id:int}/calendars', listCalendars),
  patch('me/calendar-accounts/{id:int}/calendars', setCalendarVisibility),
  patch('me/calendar-accounts/{id:int}', recolourAccount),
  del('me/calendar-accounts/{id:int}', disconnectAccount),
  post('me/calendar-accounts/sync', syncAll),
  post('me/calendar-accounts/{id:int}/sync', syncOne),
  post('me/calendar-accounts/google', connectOnline('google')),
  post('me/calendar-accounts/microsoft', connectOnline('microsoft')),
  post('me/calendar-accounts/icloud', connectICloud),
  post('me/calendar-accounts/ics', subscribeToFeed),
  page('GET', 'feeds/{file}', serveFixtureFeed),
  post('me/calendar-accounts/device', addDeviceAccount),
  put('me/calendar-accounts/{id:int}/device/calendars', replaceDeviceCalendars),
  post('me/calendar-accounts/{id:int}/device/events', uploadDeviceEvents),
];

/** A subscription's events as the service would read them from its feed. */
function addFeedEvents(ctx: AuthedCtx, account: Account, fixture: FeedFixture): void {
  const calendar = calendarsOf(ctx.db, account.id)[0]!;
  for (const e of feedEvents(fixture, ctx.now))
    ctx.db.events.push({
      id: nextId(ctx.db),
      user_id: ctx.user.id,
      account_id: account.id,
      calendar_id: calendar.id,
      external_id: e.uid,
      web_url: null,
      is_organizer: false,
      timezone: 'UTC',
      share_token: null,
      hidden: false,
      recurrence: null,
      overrides: {},
      cancelled: [],
      title: e.title,
      starts_at: e.starts_at,
      ends_at: e.ends_at,
      all_day: e.all_day,
      location: e.location,
      description: null,
      meeting_url: null,
      travel_minutes: null,
      reminder_minutes: null,
      my_response: null,
      attendees: [],
    });
}

function dateParts(text: string): [number, number, number] {
  const p = parseDate(text.slice(0, 10)) ?? [1970, 1, 1];
  return [p[0], p[1] - 1, p[2]];
}

function deviceAccount(ctx: AuthedCtx): Account {
  const account = ownAccount(ctx, intParam(ctx, 'id'));
  if (account.provider !== 'device') throw notFound();
  return account;
}

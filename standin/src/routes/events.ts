// Events: ranges, search, details, create, update, reminders, replies, sharing, copies and deletion.
import { randomBytes } from 'node:crypto';
import type { AuthedCtx, Route } from '../http/context.ts';
import { get, post, put, patch, del } from '../http/routeTable.ts';
import { ApiError, invalid, notFound, ok, type Reply } from '../http/reply.ts';
import type { Attendee, EventFields, Response, StoredEvent } from '../store/model.ts';
import { nextId } from '../store/model.ts';
import { checkSpan, readAttendees, readRecurrence, readReminders } from '../domain/eventInput.ts';
import {
  findOccurrence,
  occurrenceId,
  removeOccurrence,
  spanOf,
  visibleOccurrences,
  type Occurrence,
} from '../domain/occurrences.ts';
import { accountTakesEvents, eventView } from '../domain/views.ts';
import { DAY } from '../domain/zone.ts';
import { parseInstant } from '../validate.ts';
import { intParam, queryRange } from '../http/params.ts';
import { meetingUrl } from '../domain/meetings.ts';
import { fold } from '../domain/text.ts';
import { announceEventChange } from '../realtime/announce.ts';

function view(ctx: AuthedCtx, o: Occurrence): Record<string, unknown> {
  return eventView(ctx.db, o, ctx.services.baseUrl());
}

function occurrenceOr404(ctx: AuthedCtx): Occurrence {
  const o = findOccurrence(ctx.db, ctx.user.id, intParam(ctx, 'id'));
  if (!o) throw notFound();
  return o;
}

function writable(ctx: AuthedCtx, o: Occurrence): void {
  const account = ctx.db.accounts.find((a) => a.id === o.event.account_id);
  if (!account || account.provider === 'device' || account.provider === 'ics')
    throw new ApiError(422, [{ pointer: null, key: 'readOnlyEvent' }]);
}

/** Applies changes to one occurrence ("this") or to the whole series. */
function applyChanges(o: Occurrence, changes: Partial<EventFields>, series: boolean): void {
  const e = o.event;
  if (o.index === null || !series) {
    if (o.index === null) Object.assign(e, changes);
    else e.overrides[String(o.index)] = { ...e.overrides[String(o.index)], ...changes };
    return;
  }
  const { starts_at, ends_at, all_day, ...rest } = changes;
  Object.assign(e, rest);
  if (starts_at !== undefined || ends_at !== undefined || all_day !== undefined) {
    // A series moves by the shift of the occurrence that was edited; its length becomes the new one.
    const [os] = spanOf(o);
    const [ns, ne] = spanOf({
      starts_at: starts_at ?? o.starts_at,
      ends_at: ends_at ?? o.ends_at,
      all_day: all_day ?? o.all_day,
    });
    const [ms] = spanOf(e);
    const start = ms + (ns - os);
    const isAllDay = all_day ?? e.all_day;
    e.all_day = isAllDay;
    e.starts_at = isAllDay ? new Date(start).toISOString().slice(0, 10) : new Date(start).toISOString();
    e.ends_at = isAllDay
      ? new Date(start + (ne - ns)).toISOString().slice(0, 10)
      : new Date(start + (ne - ns)).toISOString();
    e.overrides = {};
  }
}

/** Where a new event of the user goes: the account named by /calendar_account_id, which must be the user's and take events. */
function targetAccount(ctx: AuthedCtx, accountId: number | null | undefined) {
  const account = ctx.db.accounts.find((a) => a.id === accountId && a.user_id === ctx.user.id);
  if (accountId && !account) ctx.body.fail('/calendar_account_id', 'unknownAccount');
  else if (account && !accountTakesEvents(account)) ctx.body.fail('/calendar_account_id', 'readOnlyAccount');
  return account;
}

/** The fields every event the user makes starts with: a fresh id, organised by the user, no series yet. */
function ownedEventFields(
  ctx: AuthedCtx,
  accountId: number,
  calendarId: StoredEvent['calendar_id'],
  zone: string,
) {
  return {
    id: nextId(ctx.db),
    user_id: ctx.user.id,
    account_id: accountId,
    calendar_id: calendarId,
    external_id: null,
    web_url: null,
    is_organizer: true,
    timezone: zone,
    share_token: null,
    hidden: false,
    recurrence: null,
    overrides: {},
    cancelled: [],
  } satisfies Partial<StoredEvent>;
}

function attendeesFrom(emails: string[], previous: Attendee[]): Attendee[] {
  return emails.map(
    (email) => previous.find((a) => a.email === email) ?? { email, name: null, response: 'pending' },
  );
}

function listEvents(ctx: AuthedCtx): Reply {
  const [start, end] = queryRange(ctx);
  return ok(visibleOccurrences(ctx.db, ctx.user.id, start, end).map((o) => view(ctx, o)));
}

function searchEvents(ctx: AuthedCtx): Reply {
  const q = fold(ctx.query.get('q') ?? '');
  if (q.length < 2) return ok([]);
  const found = visibleOccurrences(ctx.db, ctx.user.id, ctx.now - 365 * DAY, ctx.now + 365 * DAY).filter(
    (o) => fold(o.title).includes(q) || fold(o.location ?? '').includes(q),
  );
  // Upcoming first, then the most recent past ones.
  const upcoming = found.filter((o) => o.endMs >= ctx.now);
  const past = found.filter((o) => o.endMs < ctx.now).reverse();
  return ok([...upcoming, ...past].slice(0, 50).map((o) => view(ctx, o)));
}

function listContacts(ctx: AuthedCtx): Reply {
  const q = fold(ctx.query.get('q') ?? '');
  const contacts = new Map<string, string | null>();
  for (const e of ctx.db.events)
    if (e.user_id === ctx.user.id)
      for (const a of e.attendees) if (!contacts.has(a.email) || a.name) contacts.set(a.email, a.name);
  const list = [...contacts]
    .map(([email, name]) => ({ email, name }))
    .filter((c) => !q || fold(c.email).includes(q) || fold(c.name ?? '').includes(q))
    .sort((a, b) => a.email.localeCompare(b.email));
  return ok(list.slice(0, 20));
}

function createEvent(ctx: AuthedCtx): Reply {
  const b = ctx.body;
  const accountId = b.int('/calendar_account_id', { required: true, min: 1 });
  const allDay = b.bool('/all_day', { required: true });
  const startsAt = b.str('/starts_at', { required: true });
  const endsAt = b.str('/ends_at', { required: true });
  const title = b.str('/title', { required: false, max: 255 }) ?? '';
  const location = b.str('/location', { nullable: true, max: 255 });
  const zone = b.zone('/timezone', { required: true });
  const travel = b.int('/travel_minutes', { nullable: true, min: 0, max: 1440 });
  const withMeeting = b.bool('/with_meeting');
  const attendees = readAttendees(b) ?? [];
  const reminders = readReminders(b, '/reminder_minutes', Boolean(allDay));
  const recurrence = readRecurrence(b, startsAt ? startsAt.slice(0, 10) : null);
  if (typeof allDay === 'boolean' && startsAt && endsAt) checkSpan(b, allDay, startsAt, endsAt);
  const account = targetAccount(ctx, accountId);
  b.check();
  const calendar =
    ctx.db.calendars.find((c) => c.account_id === account!.id && c.primary) ??
    ctx.db.calendars.find((c) => c.account_id === account!.id);
  if (!calendar) throw invalid('/calendar_account_id', 'readOnlyAccount');
  const event: StoredEvent = {
    ...ownedEventFields(ctx, account!.id, calendar.id, zone!),
    recurrence: recurrence ?? null,
    title,
    starts_at: allDay ? startsAt!.slice(0, 10) : new Date(parseInstant(startsAt!)!).toISOString(),
    ends_at: allDay ? endsAt!.slice(0, 10) : new Date(parseInstant(endsAt!)!).toISOString(),
    all_day: allDay!,
    location: location || null,
    description: null,
    meeting_url: withMeeting && !allDay ? meetingUrl() : null,
    travel_minutes: allDay ? null : (travel ?? null),
    reminder_minutes: reminders ?? null,
    my_response: null,
    attendees: attendeesFrom(attendees, []),
  };
  ctx.db.events.push(event);
  announceEventChange(ctx, title, 'created');
  const first = findOccurrence(ctx.db, ctx.user.id, event.recurrence ? firstOccurrenceId(event) : event.id);
  return ok(first ? view(ctx, first) : null, undefined, 201);
}

function eventDetails(ctx: AuthedCtx): Reply {
  const o = occurrenceOr404(ctx);
  const account = ctx.db.accounts.find((a) => a.id === o.event.account_id);
  return ok({
    id: o.id,
    can_edit: accountTakesEvents(account) && o.event.is_organizer,
    has_meeting: o.meeting_url !== null,
    my_response: o.event.is_organizer ? null : o.my_response,
    attendees: o.attendees,
    description: o.description,
  });
}

function updateEvent(ctx: AuthedCtx): Reply {
  const o = occurrenceOr404(ctx);
  writable(ctx, o);
  const b = ctx.body;
  if (b.has('/calendar_account_id')) b.fail('/calendar_account_id', 'readOnlyAccount');
  const changes: Partial<EventFields> = {};
  const allDay = b.bool('/all_day');
  if (typeof allDay === 'boolean') changes.all_day = allDay;
  const startsAt = b.str('/starts_at');
  const endsAt = b.str('/ends_at');
  const isAllDay = changes.all_day ?? o.all_day;
  const start = startsAt ?? o.starts_at;
  const end = endsAt ?? o.ends_at;
  if (startsAt !== undefined || endsAt !== undefined || (allDay !== undefined && allDay !== o.all_day)) {
    checkSpan(b, isAllDay, start, end);
    const norm = (text: string): string =>
      isAllDay ? text.slice(0, 10) : new Date(parseInstant(text) ?? 0).toISOString();
    if (!b.issues.length) {
      changes.starts_at = norm(start);
      changes.ends_at = norm(end);
    }
  }
  const title = b.str('/title', { max: 255 });
  if (typeof title === 'string') changes.title = title;
  const location = b.str('/location', { nullable: true, max: 255 });
  if (location !== undefined) changes.location = location || null;
  b.zone('/timezone');
  const travel = b.int('/travel_minutes', { nullable: true, min: 0, max: 1440 });
  if (travel !== undefined) changes.travel_minutes = isAllDay ? null : travel;
  const withMeeting = b.bool('/with_meeting');
  if (withMeeting !== undefined)
    changes.meeting_url = withMeeting && !isAllDay ? (o.meeting_url ?? meetingUrl()) : null;
  const attendees = readAttendees(b);
  if (attendees) changes.attendees = attendeesFrom(attendees, o.attendees);
  if (b.has('/reminder_minutes')) {
    const reminders = readReminders(b, '/reminder_minutes', isAllDay);
    if (reminders !== undefined) changes.reminder_minutes = reminders;
  }
  if (b.has('/recurrence')) b.fail('/recurrence', 'invalid');
  b.bool('/notify_guests');
  b.str('/message', { nullable: true, max: 2000 });
  const scope = b.str('/scope', { oneOf: ['this', 'series'] });
  b.check();
  applyChanges(o, changes, scope === 'series');
  announceEventChange(ctx, changes.title ?? o.title, 'changed');
  const updated = findOccurrence(ctx.db, ctx.user.id, o.id);
  return ok(updated ? view(ctx, updated) : null);
}

function setReminders(ctx: AuthedCtx): Reply {
  const o = occurrenceOr404(ctx);
  const b = ctx.body;
  if (!b.has('/reminder_minutes')) b.fail('/reminder_minutes', 'required');
  const reminders = readReminders(b, '/reminder_minutes', o.all_day);
  const series = b.bool('/series');
  b.check();
  applyChanges(o, { reminder_minutes: reminders ?? null }, series === true);
  announceEventChange(ctx, o.title, 'changed');
  return ok(view(ctx, findOccurrence(ctx.db, ctx.user.id, o.id)!));
}

function reply(ctx: AuthedCtx): Reply {
  const o = occurrenceOr404(ctx);
  const b = ctx.body;
  const response = b.str('/response', { required: true, oneOf: ['accepted', 'tentative', 'declined'] });
  b.str('/comment', { nullable: true, max: 1000 });
  const scope = b.str('/scope', { oneOf: ['this', 'series'] });
  b.check();
  writable(ctx, o);
  if (o.event.is_organizer) throw invalid('/response', 'notGuest');
  applyChanges(o, { my_response: response as Response }, scope === 'series');
  announceEventChange(ctx, o.title, 'changed');
  return ok(view(ctx, findOccurrence(ctx.db, ctx.user.id, o.id)!));
}

function shareEvent(ctx: AuthedCtx): Reply {
  const o = occurrenceOr404(ctx);
  o.event.share_token ??= randomBytes(12).toString('base64url');
  return ok(view(ctx, findOccurrence(ctx.db, ctx.user.id, o.id)!));
}

function unshareEvent(ctx: AuthedCtx): Reply {
  const o = occurrenceOr404(ctx);
  o.event.share_token = null;
  return ok(view(ctx, findOccurrence(ctx.db, ctx.user.id, o.id)!));
}

function showSharedEvent(ctx: AuthedCtx): Reply {
  const { event, occurrence } = sharedEvent(ctx);
  const owner = ctx.db.users.find((u) => u.id === event.user_id);
  return ok({
    title: occurrence.title,
    starts_at: occurrence.starts_at,
    ends_at: occurrence.ends_at,
    all_day: occurrence.all_day,
    location: occurrence.location,
    organizer: owner?.name ?? '',
    invited: occurrence.attendees.some((a) => a.email === ctx.user.email),
    own_event: event.user_id === ctx.user.id ? eventView(ctx.db, occurrence, ctx.services.baseUrl()) : null,
  });
}

function copySharedEvent(ctx: AuthedCtx): Reply {
  const { occurrence } = sharedEvent(ctx);
  const accountId = ctx.body.int('/calendar_account_id', { required: true, min: 1 });
  const zone = ctx.body.zone('/timezone', { required: true });
  const account = targetAccount(ctx, accountId);
  ctx.body.check();
  const calendar = ctx.db.calendars.find((c) => c.account_id === account!.id && c.primary);
  if (!calendar) throw invalid('/calendar_account_id', 'readOnlyAccount');
  // A copy is the user's own event, never a block: rebuilding the blocks would take it away.
  const { block: _block, ...shared } = structuredClone(occurrence.event);
  const copy: StoredEvent = {
    ...shared,
    ...pickFields(occurrence),
    ...ownedEventFields(ctx, account!.id, calendar.id, zone!),
    my_response: null,
    attendees: [],
    reminder_minutes: null,
  };
  ctx.db.events.push(copy);
  announceEventChange(ctx, copy.title, 'created');
  return ok(view(ctx, findOccurrence(ctx.db, ctx.user.id, copy.id)!), undefined, 201);
}

function deleteEvent(ctx: AuthedCtx): Reply {
  const o = occurrenceOr404(ctx);
  writable(ctx, o);
  ctx.body.bool('/notify_guests');
  ctx.body.str('/message', { nullable: true, max: 2000 });
  const scope = ctx.query.get('scope');
  if (scope !== null && scope !== 'series' && scope !== 'this')
    throw invalid('/scope', 'oneOf', { values: 'this, series' });
  ctx.body.check();
  removeOccurrence(ctx.db, o, scope === 'series');
  announceEventChange(ctx, o.title, 'deleted');
  return ok(null);
}

export const eventRoutes: readonly Route[] = [
  get('me/events', listEvents),
  get('me/events/search', searchEvents),
  get('me/contacts', listContacts),
  post('me/events', createEvent),
  get('me/events/{id:int}/details', eventDetails),
  patch('me/events/{id:int}', updateEvent),
  put('me/events/{id:int}/reminders', setReminders),
  post('me/events/{id:int}/response', reply),
  post('me/events/{id:int}/share', shareEvent),
  del('me/events/{id:int}/share', unshareEvent),
  get('me/shared-events/{token}', showSharedEvent),
  post('me/shared-events/{token}/copy', copySharedEvent),
  del('me/events/{id:int}', deleteEvent),
];

function firstOccurrenceId(event: StoredEvent): number {
  return occurrenceId(event.id, 0);
}

function pickFields(o: Occurrence): EventFields {
  return {
    title: o.title,
    starts_at: o.starts_at,
    ends_at: o.ends_at,
    all_day: o.all_day,
    location: o.location,
    description: o.description,
    meeting_url: o.meeting_url,
    travel_minutes: o.travel_minutes,
    reminder_minutes: o.reminder_minutes,
    my_response: o.my_response,
    attendees: o.attendees,
  };
}

function sharedEvent(ctx: AuthedCtx): { event: StoredEvent; occurrence: Occurrence } {
  const token = ctx.params.token ?? '';
  const event = ctx.db.events.find((e) => e.share_token !== null && e.share_token === token && !e.hidden);
  if (!event) throw notFound();
  const upcoming = visibleOccurrences(ctx.db, event.user_id, ctx.now - DAY, ctx.now + 400 * DAY).find(
    (o) => o.event.id === event.id,
  );
  const occurrence =
    upcoming ?? findOccurrence(ctx.db, event.user_id, event.recurrence ? firstOccurrenceId(event) : event.id);
  if (!occurrence) throw notFound();
  return { event, occurrence };
}

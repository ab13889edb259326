// Booking links, bookings, the public page profile, pictures and the public free slots of a link.
import { randomBytes } from 'node:crypto';
import type { AuthedCtx, Ctx, Route } from '../http/context.ts';
import { get, post, patch, del, open, page } from '../http/routeTable.ts';
import { ApiError, invalid, notFound, ok, tooManyRequests, type Reply } from '../http/reply.ts';
import { sniffImage } from '../http/multipart.ts';
import type {
  Booking,
  BookingLink,
  BookingProfile,
  BookingQuestion,
  TimeRange,
  WeekdayKey,
} from '../store/model.ts';
import { nextId, weekdayKeys } from '../store/model.ts';
import { busyRanges, defaultAvailability, linkSlots, overlapsAny } from '../domain/freeTime.ts';
import { findOccurrence } from '../domain/occurrences.ts';
import { accountTakesEvents, bookingLinkView, bookingView, sessionUser } from '../domain/views.ts';
import { minutesOfTime } from '../domain/zone.ts';
import { dateWindow, intParam, zoneParam } from '../http/params.ts';
import { escapeHtml, htmlPage } from '../http/html.ts';
import { DAY } from '../domain/zone.ts';

const slugPattern = /^[a-z0-9](?:[a-z0-9-]{0,58}[a-z0-9])?$/;
const handlePattern = /^[a-z0-9][a-z0-9-]{1,28}[a-z0-9]$/;
const timePattern = /^(?:[01]\d|2[0-3]):[0-5]\d$|^24:00$/;
const colorPattern = /^#[0-9a-fA-F]{6}$/;
const questionTypes = ['text', 'textarea', 'phone', 'select', 'checkbox'] as const;
const IMAGE_LIMIT = 5 * 1024 * 1024;

/** Reads a link body; with `partial` only the members present are read. */
function readLink(ctx: AuthedCtx, current: BookingLink | null): Partial<BookingLink> {
  const b = ctx.body;
  const partial = current !== null;
  const req = !partial;
  const out: Partial<BookingLink> = {};
  const set = <K extends keyof BookingLink>(key: K, value: BookingLink[K] | null | undefined): void => {
    if (value !== undefined) out[key] = value as BookingLink[K];
  };
  set('title', b.str('/title', { required: req, max: 120 }));
  set('slug', b.str('/slug', { required: req, max: 60, pattern: slugPattern }));
  const description = b.str('/description', { nullable: true, max: 2000 });
  if (description !== undefined) out.description = description || null;
  set('duration_minutes', b.int('/duration_minutes', { required: req, min: 5, max: 480 }));
  const accountId = b.int('/calendar_account_id', { required: req, min: 1 });
  if (accountId != null) {
    const account = ctx.db.accounts.find((a) => a.id === accountId && a.user_id === ctx.user.id);
    if (!account) b.fail('/calendar_account_id', 'unknownAccount');
    else if (!accountTakesEvents(account) && accountId !== current?.calendar_account_id)
      b.fail('/calendar_account_id', 'readOnlyAccount');
    out.calendar_account_id = accountId;
  }
  set('with_meeting', b.bool('/with_meeting'));
  const location = b.str('/location', { nullable: true, max: 255 });
  if (location !== undefined) out.location = location || null;
  set('buffer_before_minutes', b.int('/buffer_before_minutes', { min: 0, max: 240 }));
  set('buffer_after_minutes', b.int('/buffer_after_minutes', { min: 0, max: 240 }));
  set('min_notice_minutes', b.int('/min_notice_minutes', { min: 0, max: 43_200 }));
  const interval = b.int('/slot_interval_minutes', { nullable: true, min: 5, max: 480 });
  if (interval !== undefined) out.slot_interval_minutes = interval;
  const perDay = b.int('/max_per_day', { nullable: true, min: 1, max: 50 });
  if (perDay !== undefined) out.max_per_day = perDay;
  set('booking_window_days', b.int('/booking_window_days', { min: 1, max: 365 }));
  set('active', b.bool('/active'));
  if (b.has('/availability')) out.availability = readAvailability(ctx) ?? defaultAvailability();
  if (b.has('/questions')) out.questions = readQuestions(ctx, current?.questions ?? []);
  if (
    out.slug &&
    ctx.db.booking_links.some((l) => l.user_id === ctx.user.id && l.slug === out.slug && l.id !== current?.id)
  )
    b.fail('/slug', 'slugTaken');
  return out;
}

function readAvailability(ctx: AuthedCtx): Record<WeekdayKey, TimeRange[]> | undefined {
  const b = ctx.body;
  if (!b.object('/availability', { required: true })) return undefined;
  const out = {} as Record<WeekdayKey, TimeRange[]>;
  for (const key of weekdayKeys) {
    const list = b.list(`/availability/${key}`, { max: 6 }) ?? [];
    const ranges = list.map((_, i) => ({
      from: b.str(`/availability/${key}/${i}/from`, { required: true, pattern: timePattern }) ?? '',
      to: b.str(`/availability/${key}/${i}/to`, { required: true, pattern: timePattern }) ?? '',
    }));
    const sorted = [...ranges].sort((x, y) => x.from.localeCompare(y.from));
    ranges.forEach((range, i) => {
      const f = minutesOfTime(range.from);
      const t2 = minutesOfTime(range.to);
      if (f !== null && t2 !== null && f >= t2) b.fail(`/availability/${key}/${i}/to`, 'endBeforeStart');
    });
    for (let i = 1; i < sorted.length; i += 1)
      if (sorted[i]!.from < sorted[i - 1]!.to) b.fail(`/availability/${key}`, 'duplicate');
    out[key] = ranges;
  }
  return out;
}

function readQuestions(ctx: AuthedCtx, previous: BookingQuestion[]): BookingQuestion[] {
  const b = ctx.body;
  const list = b.list('/questions', { required: true, max: 10 }) ?? [];
  return list.map((_, i) => {
    const p = `/questions/${i}`;
    const id = b.int(`${p}/id`, { min: 1 });
    if (id != null && !previous.some((q) => q.id === id)) b.fail(`${p}/id`, 'notFound');
    const type = (b.str(`${p}/type`, { required: true, oneOf: questionTypes }) ??
      'text') as BookingQuestion['type'];
    const question: BookingQuestion = {
      id: id ?? nextId(ctx.db),
      label: b.str(`${p}/label`, { required: true, max: 200 }) ?? '',
      type,
      placeholder:
        type === 'checkbox' ? null : (b.str(`${p}/placeholder`, { nullable: true, max: 120 }) ?? null),
      required: b.bool(`${p}/required`) ?? false,
    };
    if (type === 'select') {
      const options = (b.list(`${p}/options`, { required: true, min: 2, max: 20 }) ?? []).map(
        (_, j) => b.str(`${p}/options/${j}`, { required: true, max: 100 }) ?? '',
      );
      if (new Set(options).size !== options.length) b.fail(`${p}/options`, 'duplicate');
      question.options = options;
    }
    return question;
  });
}

function ownLink(ctx: AuthedCtx, id: number): BookingLink {
  const link = ctx.db.booking_links.find((l) => l.id === id && l.user_id === ctx.user.id);
  if (!link) throw notFound();
  return link;
}

function profileOf(ctx: AuthedCtx): BookingProfile {
  let profile = ctx.db.profiles.find((p) => p.user_id === ctx.user.id);
  if (!profile) {
    profile = {
      user_id: ctx.user.id,
      display_name: null,
      bio: null,
      accent_color: '#ea6b4e',
      cover_url: null,
      logo_url: null,
    };
    ctx.db.profiles.push(profile);
  }
  return profile;
}

function profileView(p: BookingProfile): Record<string, unknown> {
  const { user_id: _owner, ...fields } = p;
  return fields;
}

/**
 * Stores the uploaded "image" part and answers its address; only real PNG, JPEG or WebP files pass, and
 * only so many an hour. The bytes go to the blob store once the request commits; the data keeps a record.
 */
function storeImage(ctx: AuthedCtx): string {
  const part = ctx.parts?.find((p) => p.name === 'image' && p.filename !== null);
  const type = part ? sniffImage(part.data) : null;
  if (!part || !type || part.data.length > IMAGE_LIMIT) throw invalid('/image', 'image');
  const key = `upload:${ctx.user.id}`;
  const wait = ctx.services.uploads.wait(key);
  if (wait > 0) throw tooManyRequests(wait);
  ctx.services.uploads.miss(key);
  const id = randomBytes(12).toString('base64url');
  const data = Buffer.from(part.data);
  ctx.db.media.push({ id, user_id: ctx.user.id, content_type: type, bytes: data.length });
  ctx.afterCommit(() => ctx.services.blobs.put(id, data));
  return `${ctx.services.baseUrl()}/media/${id}`;
}

function dropImage(ctx: AuthedCtx, url: string | null): void {
  const id = url?.split('/media/')[1];
  if (!id) return;
  ctx.db.media = ctx.db.media.filter((m) => m.id !== id);
  ctx.afterCommit(() => ctx.services.blobs.delete(id));
}

function linkView(ctx: AuthedCtx, l: BookingLink) {
  return bookingLinkView(ctx.db, l, ctx.services.siteUrl(), ctx.now);
}

function listBookings(ctx: AuthedCtx, linkId: number | null): Reply {
  const scope = ctx.query.get('scope') ?? 'upcoming';
  if (scope !== 'upcoming' && scope !== 'past')
    throw invalid('/scope', 'oneOf', { values: 'upcoming, past' });
  const list = ctx.db.bookings
    .filter((b) => b.user_id === ctx.user.id && (linkId === null || b.booking_link_id === linkId))
    .filter((b) => Date.parse(b.ends_at) > ctx.now === (scope === 'upcoming'))
    .sort((a, b) => (scope === 'upcoming' ? 1 : -1) * a.starts_at.localeCompare(b.starts_at));
  return ok(list.map((b) => bookingView(ctx.db, b, ctx.now)));
}

function ownBooking(ctx: AuthedCtx): Booking {
  const booking = ctx.db.bookings.find((b) => b.id === intParam(ctx, 'id') && b.user_id === ctx.user.id);
  if (!booking) throw notFound();
  return booking;
}

function kindParam(ctx: AuthedCtx): 'cover_url' | 'logo_url' {
  if (ctx.params.kind === 'cover') return 'cover_url';
  if (ctx.params.kind === 'logo') return 'logo_url';
  throw notFound();
}

function listLinks(ctx: AuthedCtx): Reply {
  return ok(ctx.db.booking_links.filter((l) => l.user_id === ctx.user.id).map((l) => linkView(ctx, l)));
}

function createLink(ctx: AuthedCtx): Reply {
  const fields = readLink(ctx, null);
  ctx.body.check();
  const at = new Date(ctx.now).toISOString();
  const link: BookingLink = {
    id: nextId(ctx.db),
    user_id: ctx.user.id,
    title: '',
    slug: '',
    description: null,
    duration_minutes: 30,
    calendar_account_id: 0,
    with_meeting: true,
    location: null,
    availability: defaultAvailability(),
    questions: [],
    buffer_before_minutes: 0,
    buffer_after_minutes: 0,
    min_notice_minutes: 60,
    slot_interval_minutes: null,
    max_per_day: null,
    booking_window_days: 60,
    active: true,
    ...fields,
    created_at: at,
    updated_at: at,
  };
  ctx.db.booking_links.push(link);
  return ok(linkView(ctx, link), undefined, 201);
}

function updateLink(ctx: AuthedCtx): Reply {
  const link = ownLink(ctx, intParam(ctx, 'id'));
  const fields = readLink(ctx, link);
  ctx.body.check();
  Object.assign(link, fields, { updated_at: new Date(ctx.now).toISOString() });
  return ok(linkView(ctx, link));
}

function deleteLink(ctx: AuthedCtx): Reply {
  const link = ownLink(ctx, intParam(ctx, 'id'));
  ctx.db.booking_links = ctx.db.booking_links.filter((l) => l.id !== link.id);
  return ok(null);
}

function listAllBookings(ctx: AuthedCtx): Reply {
  return listBookings(ctx, null);
}

function listLinkBookings(ctx: AuthedCtx): Reply {
  return listBookings(ctx, ownLink(ctx, intParam(ctx, 'id')).id);
}

function cancelBooking(ctx: AuthedCtx): Reply {
  const booking = ownBooking(ctx);
  if (booking.status === 'cancelled') throw new ApiError(422, [{ pointer: null, key: 'cancelled' }]);
  booking.status = 'cancelled';
  booking.cancelled_by = 'owner';
  if (booking.calendar_event_id !== null)
    ctx.db.events = ctx.db.events.filter((e) => e.id !== booking.calendar_event_id);
  return ok(bookingView(ctx.db, booking, ctx.now));
}

function rescheduleBooking(ctx: AuthedCtx): Reply {
  const booking = ownBooking(ctx);
  const start = ctx.body.instant('/starts_at', { required: true });
  const force = ctx.body.bool('/force');
  ctx.body.check();
  if (booking.status === 'cancelled' || Date.parse(booking.ends_at) <= ctx.now)
    throw invalid('/starts_at', 'notReschedulable');
  if (start! <= ctx.now) throw invalid('/starts_at', 'past');
  const length = Date.parse(booking.ends_at) - Date.parse(booking.starts_at);
  if (force !== true) {
    // Without force the new time must be free; the booking's own meeting does not count.
    const own: [number, number] = [Date.parse(booking.starts_at), Date.parse(booking.ends_at)];
    const busy = busyRanges(ctx.db, ctx.user.id, start!, start! + length).filter(
      ([s, e]) => !(s === own[0] && e === own[1]),
    );
    if (overlapsAny([start!, start! + length], busy)) throw invalid('/starts_at', 'notFree');
  }
  booking.rescheduled_from = booking.starts_at;
  booking.starts_at = new Date(start!).toISOString();
  booking.ends_at = new Date(start! + length).toISOString();
  const event =
    booking.calendar_event_id !== null
      ? findOccurrence(ctx.db, ctx.user.id, booking.calendar_event_id)
      : null;
  if (event && event.index === null) {
    event.event.starts_at = booking.starts_at;
    event.event.ends_at = booking.ends_at;
  }
  return ok(bookingView(ctx.db, booking, ctx.now));
}

function publicSlots(ctx: Ctx): Reply {
  const user = ctx.db.users.find((u) => u.handle !== null && u.handle === ctx.params.handle);
  const link = user && ctx.db.booking_links.find((l) => l.user_id === user.id && l.slug === ctx.params.slug);
  if (!user || !link) throw notFound();
  const view = bookingLinkView(ctx.db, link, ctx.services.siteUrl(), ctx.now);
  // The days are the visitor's (`tz`); the weekly hours stay in the owner's zone.
  const zone = zoneParam(ctx, user.time_zone);
  const slots = view.bookable
    ? linkSlots(ctx.db, link, user.time_zone, ...dateWindow(ctx, zone), ctx.now)
    : [];
  return ok({
    slots: slots.map(([s, e]) => ({
      starts_at: new Date(s).toISOString(),
      ends_at: new Date(e).toISOString(),
    })),
  });
}

function setHandle(ctx: AuthedCtx): Reply {
  const handle = ctx.body.str('/handle', { required: true, max: 30 })?.toLowerCase();
  if (handle !== undefined && !handlePattern.test(handle)) ctx.body.fail('/handle', 'pattern');
  if (handle && ctx.db.users.some((u) => u.handle === handle && u.id !== ctx.user.id))
    ctx.body.fail('/handle', 'handleTaken');
  ctx.body.check();
  ctx.user.handle = handle!;
  return ok(sessionUser(ctx.db, ctx.user));
}

function uploadAvatar(ctx: AuthedCtx): Reply {
  const url = storeImage(ctx);
  dropImage(ctx, ctx.user.avatar_url);
  ctx.user.avatar_url = url;
  return ok(sessionUser(ctx.db, ctx.user));
}

function removeAvatar(ctx: AuthedCtx): Reply {
  dropImage(ctx, ctx.user.avatar_url);
  ctx.user.avatar_url = null;
  return ok(null);
}

function showBookingProfile(ctx: AuthedCtx): Reply {
  const profile = ctx.db.profiles.find((p) => p.user_id === ctx.user.id);
  return ok(
    profileView(
      profile ?? {
        user_id: 0,
        display_name: null,
        bio: null,
        accent_color: '#ea6b4e',
        cover_url: null,
        logo_url: null,
      },
    ),
  );
}

function updateBookingProfile(ctx: AuthedCtx): Reply {
  const b = ctx.body;
  const accent = b.str('/accent_color', { pattern: colorPattern });
  const bio = b.str('/bio', { nullable: true, max: 500 });
  const name = b.str('/display_name', { nullable: true, max: 120 });
  b.check();
  const profile = profileOf(ctx);
  if (accent) profile.accent_color = accent.toLowerCase();
  if (bio !== undefined) profile.bio = bio || null;
  if (name !== undefined) profile.display_name = name || null;
  return ok(profileView(profile));
}

function uploadProfileImage(ctx: AuthedCtx): Reply {
  const key = kindParam(ctx);
  const profile = profileOf(ctx);
  const url = storeImage(ctx);
  dropImage(ctx, profile[key]);
  profile[key] = url;
  return ok(profileView(profile));
}

function removeProfileImage(ctx: AuthedCtx): Reply {
  const key = kindParam(ctx);
  const profile = profileOf(ctx);
  dropImage(ctx, profile[key]);
  profile[key] = null;
  return ok(null);
}

export const bookingRoutes: readonly Route[] = [
  get('me/booking-links', listLinks),
  post('me/booking-links', createLink),
  patch('me/booking-links/{id:int}', updateLink),
  del('me/booking-links/{id:int}', deleteLink),
  get('me/bookings', listAllBookings),
  get('me/booking-links/{id:int}/bookings', listLinkBookings),
  post('me/bookings/{id:int}/cancel', cancelBooking),
  post('me/bookings/{id:int}/reschedule', rescheduleBooking),
  open('GET', 'public/booking/links/{handle}/{slug}/slots', publicSlots, 'none'),
  patch('me/profile', setHandle),
  post('me/avatar', uploadAvatar, 'multipart'),
  del('me/avatar', removeAvatar),
  get('me/booking-profile', showBookingProfile),
  patch('me/booking-profile', updateBookingProfile),
  post('me/booking-profile/{kind}', uploadProfileImage, 'multipart'),
  del('me/booking-profile/{kind}', removeProfileImage),
];

/** The owner of a public address and the links visitors see. */
function publicOwner(ctx: Ctx) {
  const user = ctx.db.users.find((u) => u.handle !== null && u.handle === ctx.params.handle);
  if (!user) throw notFound();
  const profile = ctx.db.profiles.find((p) => p.user_id === user.id);
  const links = ctx.db.booking_links.filter((l) => l.user_id === user.id && l.active);
  return { user, profile, links };
}

/**
 * The plain public pages at the addresses the links carry, so that opening one shows something: the
 * owner's page with the links, and a link's page with its next free times. Booking itself happens on the
 * real site only.
 */
function ownerPage(ctx: Ctx): Reply {
  const { user, profile, links } = publicOwner(ctx);
  const name = profile?.display_name ?? user.name;
  const items = links
    .map(
      (l) =>
        `<li><a href="/agenda/${encodeURIComponent(user.handle!)}/${encodeURIComponent(l.slug)}">${escapeHtml(l.title)}</a> · ${l.duration_minutes} min</li>`,
    )
    .join('');
  return htmlPage(
    200,
    name,
    `${user.avatar_url ? `<img src="${escapeHtml(user.avatar_url)}" alt="" width="64" height="64">` : ''}
<h1>${escapeHtml(name)}</h1>${profile?.bio ? `<p>${escapeHtml(profile.bio)}</p>` : ''}
${items ? `<ul>${items}</ul>` : '<p>No links to book yet.</p>'}`,
  );
}

function linkPage(ctx: Ctx): Reply {
  const { user, profile, links } = publicOwner(ctx);
  const link = links.find((l) => l.slug === ctx.params.slug);
  if (!link) throw notFound();
  const bookable = bookingLinkView(ctx.db, link, ctx.services.siteUrl(), ctx.now).bookable;
  const slots = bookable
    ? linkSlots(ctx.db, link, user.time_zone, ctx.now, ctx.now + 7 * DAY, ctx.now).slice(0, 12)
    : [];
  const when = new Intl.DateTimeFormat('en-US', {
    timeZone: user.time_zone,
    dateStyle: 'full',
    timeStyle: 'short',
  });
  const list = slots.map(([s]) => `<li>${escapeHtml(when.format(s))}</li>`).join('');
  return htmlPage(
    200,
    link.title,
    `<p>${escapeHtml(profile?.display_name ?? user.name)}</p><h1>${escapeHtml(link.title)}</h1>
<p>${link.duration_minutes} min${link.location ? ` · ${escapeHtml(link.location)}` : ''}</p>
${link.description ? `<p>${escapeHtml(link.description)}</p>` : ''}
<h2>Free times (${escapeHtml(user.time_zone)})</h2>${list ? `<ul>${list}</ul>` : '<p>No free times this week.</p>'}`,
  );
}

export const publicPageRoutes: readonly Route[] = [
  page('GET', 'agenda/{handle}', ownerPage),
  page('GET', 'agenda/{handle}/{slug}', linkPage),
];

// Scheduling polls: proposed times from a booking link, guests' votes, confirmation into the calendar.
import type { AuthedCtx, Route } from '../http/context.ts';
import { get, post } from '../http/routeTable.ts';
import { ApiError, invalid, notFound, ok, type Reply } from '../http/reply.ts';
import { t } from '../i18n.ts';
import type { Invitation, StoredEvent } from '../store/model.ts';
import { nextId } from '../store/model.ts';
import { busyRanges, linkSlots, overlapsAny } from '../domain/freeTime.ts';
import { bookingLinkView, invitationView } from '../domain/views.ts';
import { MINUTE, wallClock } from '../domain/zone.ts';
import { emailPattern } from '../validate.ts';
import { dateWindow, intParam, zoneParam } from '../http/params.ts';
import { meetingUrl } from '../domain/meetings.ts';

const SUGGESTIONS_PER_DAY = 4;

function ownInvitation(ctx: AuthedCtx): Invitation {
  const inv = ctx.db.invitations.find((i) => i.id === intParam(ctx, 'id') && i.user_id === ctx.user.id);
  if (!inv) throw notFound();
  return inv;
}

const isOpen = (inv: Invitation): boolean => inv.state === 'waiting' || inv.state === 'ready';

function listInvitations(ctx: AuthedCtx): Reply {
  return ok(
    ctx.db.invitations
      .filter((i) => i.user_id === ctx.user.id)
      .sort((a, b) => b.created_at.localeCompare(a.created_at))
      .map((i) => invitationView(ctx.db, i)),
  );
}

function suggestTimes(ctx: AuthedCtx): Reply {
  const linkId = Number(ctx.query.get('booking_link_id'));
  const link = ctx.db.booking_links.find((l) => l.id === linkId && l.user_id === ctx.user.id);
  if (!link) throw invalid('/booking_link_id', ctx.query.has('booking_link_id') ? 'notFound' : 'required');
  const zone = zoneParam(ctx, ctx.user.time_zone);
  const perDay = new Map<string, number>();
  // The link's hours are the owner's wall clock; the window's days are those of the asking screen.
  const slots = linkSlots(ctx.db, link, ctx.user.time_zone, ...dateWindow(ctx, zone), ctx.now).filter(
    ([s]) => {
      const w = wallClock(s, zone);
      const day = `${w.year}-${w.month}-${w.day}`;
      const n = perDay.get(day) ?? 0;
      perDay.set(day, n + 1);
      return n < SUGGESTIONS_PER_DAY;
    },
  );
  return ok({
    slots: slots.map(([s, e]) => ({
      starts_at: new Date(s).toISOString(),
      ends_at: new Date(e).toISOString(),
    })),
  });
}

function showInvitation(ctx: AuthedCtx): Reply {
  return ok(invitationView(ctx.db, ownInvitation(ctx)));
}

function createInvitation(ctx: AuthedCtx): Reply {
  const b = ctx.body;
  const linkId = b.int('/booking_link_id', { required: true, min: 1 });
  const link = ctx.db.booking_links.find((l) => l.id === linkId && l.user_id === ctx.user.id);
  if (linkId && !link) b.fail('/booking_link_id', 'notFound');
  else if (link && !bookingLinkView(ctx.db, link, ctx.services.siteUrl(), ctx.now).bookable)
    b.fail('/booking_link_id', 'notBookable');
  const senderId = b.int('/calendar_account_id', { nullable: true, min: 1 });
  const sender = ctx.db.accounts.find((a) => a.id === senderId && a.user_id === ctx.user.id);
  if (senderId != null && (!sender || (sender.provider !== 'google' && sender.provider !== 'microsoft')))
    b.fail('/calendar_account_id', 'unknownAccount');
  const guests = (b.list('/guests', { required: true, min: 1, max: 20 }) ?? []).map((_, i) => {
    const email = b.str(`/guests/${i}/email`, { required: true, max: 254 })?.toLowerCase();
    if (email && !emailPattern.test(email)) b.fail(`/guests/${i}/email`, 'email');
    return email ?? '';
  });
  guests.forEach((g, i) => guests.indexOf(g) !== i && b.fail(`/guests/${i}/email`, 'duplicate'));
  const options = (b.list('/options', { required: true, min: 2, max: 6 }) ?? []).map((_, i) => {
    const at = b.instant(`/options/${i}`, { required: true });
    if (at != null && at <= ctx.now) b.fail(`/options/${i}`, 'past');
    return at ?? 0;
  });
  options.forEach((o, i) => options.indexOf(o) !== i && b.fail(`/options/${i}`, 'duplicate'));
  const message = b.str('/message', { nullable: true, max: 2000 });
  const title = b.str('/title', { nullable: true, max: 120 });
  b.check();
  const length = link!.duration_minutes * MINUTE;
  const inv: Invitation = {
    id: nextId(ctx.db),
    user_id: ctx.user.id,
    title: title || link!.title,
    booking_link_id: link!.id,
    calendar_account_id: sender?.id ?? null,
    message: message || null,
    options: [...options]
      .sort((a, c) => a - c)
      .map((s) => ({
        id: nextId(ctx.db),
        starts_at: new Date(s).toISOString(),
        ends_at: new Date(s + length).toISOString(),
      })),
    guests: guests.map((email) => ({
      id: nextId(ctx.db),
      name: null,
      email,
      responded_at: null,
      none_work: false,
      votes: [],
    })),
    state: 'waiting',
    confirmed_option_id: null,
    calendar_event_id: null,
    created_at: new Date(ctx.now).toISOString(),
  };
  ctx.db.invitations.push(inv);
  ctx.afterCommit(() => ctx.services.log(`[mail] invitation "${inv.title}" sent to ${guests.join(', ')}`));
  return ok(invitationView(ctx.db, inv), t(ctx.lang, 'invitationSent', { count: guests.length }), 201);
}

function confirmInvitation(ctx: AuthedCtx): Reply {
  const inv = ownInvitation(ctx);
  const optionId = ctx.body.int('/option_id', { required: true, min: 1 });
  const force = ctx.body.bool('/force');
  ctx.body.check();
  const option = inv.options.find((o) => o.id === optionId);
  if (!option) throw invalid('/option_id', 'notFound');
  if (!isOpen(inv)) throw invalid('/option_id', 'notOpen');
  const start = Date.parse(option.starts_at);
  const end = Date.parse(option.ends_at);
  if (start <= ctx.now) throw invalid('/option_id', 'past');
  if (force !== true) {
    if (overlapsAny([start, end], busyRanges(ctx.db, ctx.user.id, start, end)))
      throw invalid('/option_id', 'busy');
    // Guests who answered without picking this time can't make it: confirming it is the user's call.
    const missing = inv.guests.filter((g) => g.responded_at !== null && !g.votes.includes(option.id));
    if (missing.length)
      throw invalid('/option_id', 'guestConflict', {
        names: missing.map((g) => g.name || g.email).join(', '),
      });
  }
  const link = ctx.db.booking_links.find((l) => l.id === inv.booking_link_id);
  const account = ctx.db.accounts.find(
    (a) => a.id === link?.calendar_account_id && a.user_id === ctx.user.id,
  );
  const calendar = account && ctx.db.calendars.find((c) => c.account_id === account.id && c.primary);
  if (!link || !account || !calendar) throw new ApiError(422, [{ pointer: null, key: 'notBookable' }]);
  const event: StoredEvent = {
    id: nextId(ctx.db),
    user_id: ctx.user.id,
    account_id: account.id,
    calendar_id: calendar.id,
    external_id: null,
    web_url: null,
    is_organizer: true,
    timezone: ctx.user.time_zone,
    share_token: null,
    hidden: false,
    recurrence: null,
    overrides: {},
    cancelled: [],
    title: inv.title,
    starts_at: option.starts_at,
    ends_at: option.ends_at,
    all_day: false,
    location: link.location,
    description: inv.message,
    meeting_url: link.with_meeting ? meetingUrl() : null,
    travel_minutes: null,
    reminder_minutes: null,
    my_response: null,
    attendees: inv.guests.map((g) => ({ email: g.email, name: g.name, response: 'pending' })),
  };
  ctx.db.events.push(event);
  inv.state = 'scheduled';
  inv.confirmed_option_id = option.id;
  inv.calendar_event_id = event.id;
  return ok(invitationView(ctx.db, inv));
}

function cancelInvitation(ctx: AuthedCtx): Reply {
  const inv = ownInvitation(ctx);
  if (!isOpen(inv)) throw new ApiError(422, [{ pointer: null, key: 'notOpen' }]);
  inv.state = 'cancelled';
  return ok(invitationView(ctx.db, inv));
}

export const invitationRoutes: readonly Route[] = [
  get('me/invitations', listInvitations),
  get('me/invitations/suggestions', suggestTimes),
  get('me/invitations/{id:int}', showInvitation),
  post('me/invitations', createInvitation),
  post('me/invitations/{id:int}/confirm', confirmInvitation),
  post('me/invitations/{id:int}/cancel', cancelInvitation),
];

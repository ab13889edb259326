// Records as the API sends them, built from stored data.
import type { Account, Booking, BookingLink, Calendar, Db, Invitation, User } from '../store/model.ts';
import { occurrenceId, type Occurrence } from './occurrences.ts';

export function sessionUser(db: Db, user: User): Record<string, unknown> {
  return {
    id: user.id,
    name: user.name,
    email: user.email,
    phone: user.phone,
    handle: user.handle,
    avatar_url: user.avatar_url,
    has_password: user.password_hash !== null,
    locale: user.locale,
    notifications: { ...user.notifications, home_assistant: user.home_assistant_webhook_url !== null },
    linked_providers: db.identities.filter((i) => i.user_id === user.id).map((i) => i.provider),
  };
}

export function accountView(a: Account): Record<string, unknown> {
  return {
    id: a.id,
    provider: a.provider,
    email: a.email,
    color: a.color,
    sync_error: a.sync_error,
    last_synced_at: a.last_synced_at,
    paused: a.paused,
    ...(a.provider === 'device' ? { installation_id: a.installation_id ?? '' } : {}),
  };
}

export function calendarId(c: Calendar): string | number {
  return c.external_id ?? c.id;
}

export function calendarView(c: Calendar): Record<string, unknown> {
  return { id: calendarId(c), name: c.name, color: c.color, visible: c.visible, primary: c.primary };
}

export function eventView(db: Db, o: Occurrence, baseUrl: string): Record<string, unknown> {
  const account = db.accounts.find((a) => a.id === o.event.account_id);
  return {
    id: o.id,
    title: o.title,
    starts_at: o.starts_at,
    ends_at: o.ends_at,
    all_day: o.all_day,
    location: o.location,
    description: o.description,
    account: account
      ? { id: account.id, email: account.email, provider: account.provider, color: account.color }
      : null,
    calendar_id: o.event.calendar_id,
    meeting_url: o.meeting_url,
    web_url: o.event.web_url,
    recurring: o.index !== null,
    reminder_minutes: o.reminder_minutes,
    travel_minutes: o.travel_minutes,
    share_url: o.event.share_token ? `${baseUrl}/e/${o.event.share_token}` : null,
    is_organizer: o.event.is_organizer,
    block_source_id: blockSourceId(o),
  };
}

/** A block's meeting as the API names it: the same occurrence of the source series, or the source itself. */
function blockSourceId(o: Occurrence): number | null {
  const block = o.event.block;
  if (!block) return null;
  return o.index === null ? block.source_event_id : occurrenceId(block.source_event_id, o.index);
}

export function linkUrl(siteUrl: string, handle: string | null, slug: string): string {
  return `${siteUrl.replace(/\/+$/, '')}/agenda/${handle ?? ''}/${slug}`;
}

export function accountTakesEvents(a: Account | undefined): boolean {
  return Boolean(a && !a.paused && !a.sync_error && a.provider !== 'device' && a.provider !== 'ics');
}

export function bookingLinkView(
  db: Db,
  link: BookingLink,
  siteUrl: string,
  now: number,
): Record<string, unknown> {
  const user = db.users.find((u) => u.id === link.user_id);
  const account = db.accounts.find((a) => a.id === link.calendar_account_id && a.user_id === link.user_id);
  const { user_id: _owner, ...fields } = link;
  return {
    ...fields,
    url: linkUrl(siteUrl, user?.handle ?? null, link.slug),
    bookable: link.active && accountTakesEvents(account) && Boolean(user?.handle),
    upcoming_bookings: db.bookings.filter(
      (b) => b.booking_link_id === link.id && b.status !== 'cancelled' && Date.parse(b.starts_at) > now,
    ).length,
  };
}

export function bookingView(db: Db, b: Booking, now: number): Record<string, unknown> {
  const link = db.booking_links.find((l) => l.id === b.booking_link_id);
  const { user_id: _owner, ...fields } = b;
  return {
    ...fields,
    link_title: link?.title ?? '',
    reschedulable: b.status !== 'cancelled' && Date.parse(b.ends_at) > now,
  };
}

export function invitationView(db: Db, inv: Invitation): Record<string, unknown> {
  const link = db.booking_links.find((l) => l.id === inv.booking_link_id);
  const sender = db.accounts.find((a) => a.id === inv.calendar_account_id);
  const responded = inv.guests.filter((g) => g.responded_at !== null);
  const options = inv.options.map((o) => {
    const voters = inv.guests.filter((g) => g.votes.includes(o.id));
    return { ...o, votes: voters.length, voters: voters.map((g) => ({ name: g.name, email: g.email })) };
  });
  return {
    id: inv.id,
    title: inv.title,
    state: inv.state,
    status: inv.state === 'waiting' || inv.state === 'ready' ? 'open' : 'closed',
    booking_link: { id: inv.booking_link_id, title: link?.title ?? '' },
    options,
    suggested_option_id: suggestedOption(inv),
    confirmed_option_id: inv.confirmed_option_id,
    calendar_event_id: inv.calendar_event_id,
    guests: inv.guests.map((g) => ({
      id: g.id,
      name: g.name,
      email: g.email,
      responded_at: g.responded_at,
      none_work: g.none_work,
    })),
    responded_count: responded.length,
    guests_count: inv.guests.length,
    sender_account: sender ? { id: sender.id, email: sender.email } : null,
    sent_via: sender?.provider === 'microsoft' ? 'outlook' : 'mail',
    needs_reconnect: Boolean(sender?.sync_error),
    message: inv.message,
    created_at: inv.created_at,
  };
}

/** The option most guests voted for (the earliest on a tie), once every guest has answered. */
export function suggestedOption(inv: Invitation): number | null {
  if (!inv.guests.length || inv.guests.some((g) => g.responded_at === null)) return null;
  let best: { id: number; votes: number } | null = null;
  for (const o of [...inv.options].sort((a, b) => a.starts_at.localeCompare(b.starts_at))) {
    const votes = inv.guests.filter((g) => g.votes.includes(o.id)).length;
    if (votes > 0 && (!best || votes > best.votes)) best = { id: o.id, votes };
  }
  return best?.id ?? null;
}

/** An invitation's state after a vote: ready once everyone answered and a time has votes. */
export function refreshInvitationState(inv: Invitation): void {
  if (inv.state === 'waiting' || inv.state === 'ready')
    inv.state = suggestedOption(inv) !== null ? 'ready' : 'waiting';
}

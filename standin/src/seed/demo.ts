// The demo account: several providers and calendars, a few weeks of events around "now" (all-day,
// recurring, overlapping and duplicated ones), booking links with bookings, polls with votes and a
// blocking rule. The same seed and the same "now" always give the same data. One seeder per kind of
// record, each answering what the next needs; they run in a fixed order, as the ids follow it.
import { hashPassword } from '../auth/secrets.ts';
import { demoAccount } from './demoAccount.ts';
import type {
  Account,
  Attendee,
  BookingLink,
  Db,
  EventFields,
  Invitation,
  StoredEvent,
  User,
} from '../store/model.ts';
import { emptyDb, nextId } from '../store/model.ts';
import { addAccount } from '../domain/accounts.ts';
import { holdBlockedTime } from '../domain/blocks.ts';
import { defaultAvailability } from '../domain/freeTime.ts';
import { newUser } from '../domain/users.ts';
import { DAY, MINUTE, addDays, dateText, fromWallClock, startOfDay, wallClock } from '../domain/zone.ts';

export interface SeedOptions {
  seed: number;
  now: number;
  timeZone: string;
  demoPassword: string;
}

function random(seed: number): () => number {
  let a = seed >>> 0 || 1;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let x = Math.imul(a ^ (a >>> 15), 1 | a);
    x = (x + Math.imul(x ^ (x >>> 7), 61 | x)) ^ x;
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
}

const meetingTitles = [
  'Design review',
  'Sprint planning',
  'Customer call',
  'Budget check-in',
  'Hiring sync',
  'Roadmap workshop',
  'Vendor demo',
  'Quarterly review',
  'Lunch with Sam',
  'Dentist',
];
const places = ['Room 4B', 'Café Central', null, null, 'Main office', null];
const people = [
  { email: 'sam.ortiz@example.com', name: 'Sam Ortiz' },
  { email: 'lee.chen@example.com', name: 'Lee Chen' },
  { email: 'maria.luna@example.com', name: 'María Luna' },
  { email: 'noah.king@example.com', name: null },
];

export function seedDemo(o: SeedOptions): Db {
  const db = emptyDb();
  const s = seedContext(db, o);
  const user = seedDemoUser(s);
  const accounts = seedAccounts(s, user);
  seedRecurringEvents(s, accounts);
  seedAllDayEvents(s, accounts);
  seedTodaysMeetings(s, accounts);
  seedReviewPairs(s, accounts);
  seedOrdinaryWeeks(s, accounts);
  const call = seedBookingLinks(s, accounts);
  seedBookings(s, accounts, call);
  seedBookingProfile(s);
  seedPolls(s, accounts, call);
  seedBlockRule(s, accounts);
  seedSharedEvents(s);
  holdBlockedTime(db);
  return db;
}

/** What every seeder works with: the data, the demo user, the clock and the random numbers. */
interface SeedContext {
  db: Db;
  o: SeedOptions;
  zone: string;
  stamp: string;
  userId: number;
  rnd: () => number;
  pick<T>(list: readonly T[]): T;
  /** The instant of a wall-clock time `dayOffset` days from today in the seed's zone. */
  at(dayOffset: number, hour: number, minute?: number): number;
  dateOf(dayOffset: number): string;
  timed(
    dayOffset: number,
    hour: number,
    minute: number,
    minutes: number,
  ): Pick<EventFields, 'starts_at' | 'ends_at'>;
}

function seedContext(db: Db, o: SeedOptions): SeedContext {
  const rnd = random(o.seed);
  const zone = o.timeZone;
  const today = startOfDay(o.now, zone);
  const noonOf = (dayOffset: number) => wallClock(addDays(today, dayOffset, zone) + 12 * 60 * MINUTE, zone);
  const at = (dayOffset: number, hour: number, minute = 0): number => {
    const w = noonOf(dayOffset);
    return fromWallClock(w.year, w.month, w.day, hour, minute, zone);
  };
  return {
    db,
    o,
    zone,
    stamp: new Date(o.now).toISOString(),
    userId: 0,
    rnd,
    pick: (list) => list[Math.floor(rnd() * list.length)]!,
    at,
    dateOf: (dayOffset) => {
      const w = noonOf(dayOffset);
      return dateText(w.year, w.month, w.day);
    },
    timed: (d, h, m, minutes) => ({
      starts_at: new Date(at(d, h, m)).toISOString(),
      ends_at: new Date(at(d, h, m) + minutes * MINUTE).toISOString(),
    }),
  };
}

function seedDemoUser(s: SeedContext): User {
  const user = newUser(s.db, {
    name: 'Alex Rivera',
    email: demoAccount.email,
    password_hash: hashPassword(s.o.demoPassword),
    phone: '+525512345678',
    handle: 'alex-rivera',
    locale: 'en-US',
    time_zone: s.zone,
  });
  s.userId = user.id;
  return user;
}

/** An account with its calendars by name. */
interface SeededAccount<Names extends string> {
  account: Account;
  calendars: Record<Names, number>;
}

interface DemoAccounts {
  google: SeededAccount<'own' | 'team' | 'birthdays'>;
  microsoft: SeededAccount<'main'>;
  icloud: SeededAccount<'home' | 'family'>;
  ics: SeededAccount<'holidays'>;
  device: SeededAccount<'main'>;
}

/** Adds an account whose calendars are named by the keys of `calendars` (name, writable, external id). */
function seedAccount<Names extends string>(
  s: SeedContext,
  userId: number,
  provider: Account['provider'],
  email: string,
  calendars: Record<Names, { name: string; writable: boolean; external_id?: string }>,
  extra: Partial<Account>,
): SeededAccount<Names> {
  const keys = Object.keys(calendars) as Names[];
  const account = addAccount(
    s.db,
    userId,
    provider,
    email,
    keys.map((key) => calendars[key]),
    extra,
  );
  const made = s.db.calendars.filter((c) => c.account_id === account.id);
  const ids = Object.fromEntries(keys.map((key, i) => [key, made[i]!.id])) as Record<Names, number>;
  return { account, calendars: ids };
}

function seedAccounts(s: SeedContext, user: User): DemoAccounts {
  const synced = { last_synced_at: s.stamp };
  return {
    google: seedAccount(
      s,
      user.id,
      'google',
      'alex.rivera@example.com',
      {
        own: { name: 'Alex Rivera', writable: true },
        team: { name: 'Team', writable: true },
        birthdays: { name: 'Birthdays', writable: false },
      },
      synced,
    ),
    microsoft: seedAccount(
      s,
      user.id,
      'microsoft',
      'alex@contoso.example',
      { main: { name: 'Calendar', writable: true } },
      synced,
    ),
    icloud: seedAccount(
      s,
      user.id,
      'icloud',
      'alex@icloud.example',
      { home: { name: 'Home', writable: true }, family: { name: 'Family', writable: true } },
      synced,
    ),
    ics: seedAccount(
      s,
      user.id,
      'ics',
      'Public holidays',
      { holidays: { name: 'Public holidays', writable: false } },
      { ...synced, feed_url: 'webcal://holidays.example.com/public.ics' },
    ),
    device: seedAccount(
      s,
      user.id,
      'device',
      'Windows (escritorio)',
      { main: { name: 'Calendar', writable: false, external_id: 'device-calendar-1' } },
      { ...synced, installation_id: 'demo-installation' },
    ),
  };
}

/** An event of the demo user (or of `extra.user_id`) in that account's calendar. */
function addEvent(
  s: SeedContext,
  accountId: number,
  calendarId: number,
  fields: Partial<EventFields> & Pick<EventFields, 'title' | 'starts_at' | 'ends_at'>,
  extra: Partial<StoredEvent> = {},
): StoredEvent {
  const id = nextId(s.db);
  // Events of online calendars have a page at their provider; the computer's and subscribed ones don't.
  const provider = s.db.accounts.find((a) => a.id === accountId)?.provider;
  const online = provider === 'google' || provider === 'microsoft' || provider === 'icloud';
  const event: StoredEvent = {
    id,
    user_id: s.userId,
    account_id: accountId,
    calendar_id: calendarId,
    external_id: null,
    web_url: online ? `https://${provider}.calendar.example/event/${id}` : null,
    is_organizer: true,
    timezone: s.zone,
    share_token: null,
    hidden: false,
    recurrence: null,
    overrides: {},
    cancelled: [],
    all_day: false,
    location: null,
    description: null,
    meeting_url: null,
    travel_minutes: null,
    reminder_minutes: null,
    my_response: null,
    attendees: [],
    ...fields,
    ...extra,
  };
  s.db.events.push(event);
  return event;
}

/** The first `n` people as guests, with mixed answers. */
function guests(n: number): Attendee[] {
  return people
    .slice(0, n)
    .map((p, i) => ({ ...p, response: (['accepted', 'tentative', 'pending'] as const)[i % 3]! }));
}

/** A weekday stand-up, a weekly one-to-one, a monthly review and yearly birthdays. */
function seedRecurringEvents(s: SeedContext, { google, microsoft }: DemoAccounts): void {
  addEvent(
    s,
    google.account.id,
    google.calendars.team,
    {
      title: 'Daily stand-up',
      ...s.timed(-21, 9, 30, 15),
      meeting_url: 'https://meet.example.com/stand-up',
      attendees: guests(3),
    },
    {
      recurrence: {
        freq: 'weekly',
        interval: 1,
        by_day: ['MO', 'TU', 'WE', 'TH', 'FR'],
        count: null,
        until: null,
      },
    },
  );
  addEvent(
    s,
    microsoft.account.id,
    microsoft.calendars.main,
    {
      title: 'One-to-one with Lee',
      ...s.timed(-14, 16, 0, 30),
      attendees: [{ email: 'lee.chen@example.com', name: 'Lee Chen', response: 'accepted' }],
      my_response: 'accepted',
    },
    { is_organizer: false, recurrence: { freq: 'weekly', interval: 1, by_day: [], count: 12, until: null } },
  );
  addEvent(
    s,
    google.account.id,
    google.calendars.own,
    { title: 'Monthly numbers', ...s.timed(-20, 11, 0, 60) },
    { recurrence: { freq: 'monthly', interval: 1, by_day: [], count: null, until: null } },
  );
  addEvent(
    s,
    google.account.id,
    google.calendars.birthdays,
    { title: "Sam's birthday", starts_at: s.dateOf(5), ends_at: s.dateOf(6), all_day: true },
    { recurrence: { freq: 'yearly', interval: 1, by_day: [], count: null, until: null } },
  );
}

/** Public holidays (a read-only feed), a family trip over several days, the computer's reminders. */
function seedAllDayEvents(s: SeedContext, { ics, icloud, device }: DemoAccounts): void {
  const allDay = (from: number, to: number) => ({
    starts_at: s.dateOf(from),
    ends_at: s.dateOf(to),
    all_day: true,
  });
  addEvent(s, ics.account.id, ics.calendars.holidays, { title: 'Public holiday', ...allDay(-6, -5) });
  addEvent(s, ics.account.id, ics.calendars.holidays, { title: 'Public holiday', ...allDay(12, 13) });
  addEvent(s, icloud.account.id, icloud.calendars.family, {
    title: 'Family trip',
    ...allDay(15, 18),
    location: 'Oaxaca',
  });
  addEvent(
    s,
    device.account.id,
    device.calendars.main,
    { title: 'Pay rent', ...allDay(2, 3) },
    { external_id: 'device-event-1' },
  );
  addEvent(
    s,
    device.account.id,
    device.calendars.main,
    { title: 'Gym', ...s.timed(1, 19, 0, 60) },
    { external_id: 'device-event-2' },
  );
}

/** Today: three meetings back to back. */
function seedTodaysMeetings(s: SeedContext, { google, microsoft }: DemoAccounts): void {
  addEvent(s, google.account.id, google.calendars.own, {
    title: 'Design review',
    ...s.timed(0, 10, 0, 60),
    attendees: guests(2),
  });
  addEvent(s, microsoft.account.id, microsoft.calendars.main, {
    title: 'Customer call',
    ...s.timed(0, 11, 5, 55),
    meeting_url: 'https://meet.example.com/customer',
  });
  addEvent(s, google.account.id, google.calendars.own, {
    title: 'Roadmap workshop',
    ...s.timed(0, 12, 0, 60),
    location: 'Room 4B',
  });
}

/** A meeting accepted in two calendars (a duplicate) and two that clash (a conflict), both this week. */
function seedReviewPairs(s: SeedContext, { google, microsoft, icloud, device }: DemoAccounts): void {
  const dup = s.timed(1, 15, 0, 45);
  addEvent(s, google.account.id, google.calendars.own, {
    title: 'Partner sync',
    ...dup,
    attendees: guests(2),
  });
  addEvent(
    s,
    microsoft.account.id,
    microsoft.calendars.main,
    { title: 'Partner sync', ...dup, attendees: guests(2), my_response: 'accepted' },
    { is_organizer: false },
  );
  // The same appointment in iCloud and in the computer's calendar: that copy can only be hidden.
  const dentist = s.timed(3, 8, 0, 30);
  addEvent(s, icloud.account.id, icloud.calendars.home, {
    title: 'Dentist',
    ...dentist,
    location: 'Clínica Roma',
  });
  addEvent(
    s,
    device.account.id,
    device.calendars.main,
    { title: 'Dentist', ...dentist },
    { external_id: 'device-event-3' },
  );
  addEvent(s, google.account.id, google.calendars.own, {
    title: 'Budget check-in',
    ...s.timed(2, 14, 0, 60),
  });
  addEvent(
    s,
    microsoft.account.id,
    microsoft.calendars.main,
    { title: 'Hiring sync', ...s.timed(2, 14, 30, 60), my_response: 'pending', attendees: guests(1) },
    { is_organizer: false },
  );
}

/** A few more weeks of ordinary meetings, one to three a weekday, in the main calendar of an online account. */
function seedOrdinaryWeeks(s: SeedContext, { google, microsoft, icloud }: DemoAccounts): void {
  const online = [
    { id: google.account.id, calendar: google.calendars.own },
    { id: microsoft.account.id, calendar: microsoft.calendars.main },
    { id: icloud.account.id, calendar: icloud.calendars.home },
  ];
  for (let d = -14; d <= 21; d += 1) {
    const weekday = wallClock(s.at(d, 12), s.zone).weekday;
    if (weekday === 0 || weekday === 6 || (d >= 0 && d <= 2)) continue;
    const count = 1 + Math.floor(s.rnd() * 3);
    for (let i = 0; i < count; i += 1) {
      const hour = 13 + Math.floor(s.rnd() * 5);
      const account = s.pick(online);
      addEvent(s, account.id, account.calendar, {
        title: s.pick(meetingTitles),
        ...s.timed(d, hour, s.pick([0, 30]), s.pick([30, 45, 60])),
        location: s.pick(places),
        attendees: s.rnd() < 0.5 ? guests(1 + Math.floor(s.rnd() * 3)) : [],
      });
    }
  }
}

/** "30 minute call" with a question, and "Project kickoff"; answers the first, which the bookings use. */
function seedBookingLinks(s: SeedContext, { google, microsoft }: DemoAccounts): BookingLink {
  const call: BookingLink = {
    id: nextId(s.db),
    user_id: s.userId,
    title: '30 minute call',
    slug: '30-min',
    description: 'A quick call to get to know each other.',
    duration_minutes: 30,
    calendar_account_id: google.account.id,
    with_meeting: true,
    location: null,
    availability: defaultAvailability(),
    questions: [
      {
        id: nextId(s.db),
        label: 'What would you like to talk about?',
        type: 'textarea',
        placeholder: null,
        required: false,
      },
    ],
    buffer_before_minutes: 0,
    buffer_after_minutes: 10,
    min_notice_minutes: 60,
    slot_interval_minutes: null,
    max_per_day: null,
    booking_window_days: 60,
    active: true,
    created_at: s.stamp,
    updated_at: s.stamp,
  };
  s.db.booking_links.push(call, {
    ...call,
    id: nextId(s.db),
    title: 'Project kickoff',
    slug: 'kickoff',
    description: null,
    duration_minutes: 60,
    calendar_account_id: microsoft.account.id,
    questions: [],
    max_per_day: 2,
  });
  return call;
}

/** Four bookings of the call: one ahead, one moved, one cancelled by the visitor, one past. */
function seedBookings(s: SeedContext, { google }: DemoAccounts, call: BookingLink): void {
  const question = call.questions[0]!;
  const booking = (
    d: number,
    h: number,
    name: string,
    email: string,
    extra: Partial<Db['bookings'][number]> = {},
  ) => {
    const t = s.timed(d, h, 0, 30);
    const event =
      extra.status === 'cancelled'
        ? null
        : addEvent(s, google.account.id, google.calendars.own, {
            title: `${name} · 30 minute call`,
            ...t,
            attendees: [{ email, name, response: 'accepted' }],
          });
    s.db.bookings.push({
      id: nextId(s.db),
      user_id: s.userId,
      booking_link_id: call.id,
      name,
      email,
      note: null,
      ...t,
      timezone: s.zone,
      status: 'confirmed',
      cancelled_by: null,
      rescheduled_from: null,
      calendar_event_id: event?.id ?? null,
      answers: [{ question_id: question.id, label: question.label, value: 'Pricing' }],
      ...extra,
    });
  };
  booking(3, 9, 'Jordan Park', 'jordan.park@example.com', { note: 'Looking forward to it.\nSee you then.' });
  booking(4, 10, 'Riley Gomez', 'riley.gomez@example.com', {
    timezone: 'Europe/Madrid',
    rescheduled_from: new Date(s.at(3, 10)).toISOString(),
  });
  booking(6, 11, 'Casey Nunez', 'casey.nunez@example.com', { status: 'cancelled', cancelled_by: 'visitor' });
  booking(-3, 9, 'Taylor Brooks', 'taylor.brooks@example.com');
}

function seedBookingProfile(s: SeedContext): void {
  s.db.profiles.push({
    user_id: s.userId,
    display_name: 'Alex Rivera',
    bio: 'Product lead. Happy to chat.',
    accent_color: '#4f8fe8',
    cover_url: null,
    logo_url: null,
  });
}

/** Polls: one waiting for votes, one where everybody answered. */
function seedPolls(s: SeedContext, { google }: DemoAccounts, call: BookingLink): void {
  const poll = (title: string, days: number[], votes: number[][]): Invitation => {
    const options = days.map((d) => ({ id: nextId(s.db), ...s.timed(d, 16, 0, 30) }));
    const inv: Invitation = {
      id: nextId(s.db),
      user_id: s.userId,
      title,
      booking_link_id: call.id,
      calendar_account_id: google.account.id,
      message: 'Pick what works for you.',
      options,
      guests: votes.map((v, i) => ({
        id: nextId(s.db),
        name: people[i]!.name,
        email: people[i]!.email,
        responded_at: v.length ? s.stamp : null,
        none_work: false,
        votes: v.map((k) => options[k]!.id),
      })),
      state: 'waiting',
      confirmed_option_id: null,
      calendar_event_id: null,
      created_at: new Date(s.o.now - DAY).toISOString(),
    };
    s.db.invitations.push(inv);
    return inv;
  };
  poll('Offsite planning', [5, 6, 7], [[0], []]);
  poll('Coffee with the design team', [8, 9], [[0, 1], [1]]).state = 'ready';
}

/** The team calendar's meetings held in the work calendar. */
function seedBlockRule(s: SeedContext, { google, microsoft }: DemoAccounts): void {
  s.db.blocks.push({
    id: nextId(s.db),
    user_id: s.userId,
    active: true,
    source: { account_id: google.account.id, calendar_id: google.calendars.team, calendar_name: 'Team' },
    targets: [
      { account_id: microsoft.account.id, calendar_id: microsoft.calendars.main, calendar_name: 'Calendar' },
    ],
    copy_title: false,
    title: null,
    private: true,
    include_tentative: true,
    include_all_day: false,
    include_free: false,
    error: null,
  });
}

/** Another user who shared an event with the demo account, and one the demo user is already a guest of. */
function seedSharedEvents(s: SeedContext): void {
  const sam = newUser(s.db, {
    name: 'Sam Ortiz',
    email: 'sam.ortiz@example.com',
    password_hash: null,
    time_zone: s.zone,
  });
  const samAccount = seedAccount(
    s,
    sam.id,
    'google',
    'sam.ortiz@example.com',
    { main: { name: 'Sam', writable: true } },
    { last_synced_at: s.stamp },
  );
  const samsEvent = (fields: Parameters<typeof addEvent>[3], share_token: string) =>
    addEvent(s, samAccount.account.id, samAccount.calendars.main, fields, { user_id: sam.id, share_token });
  samsEvent({ title: 'Book club', ...s.timed(4, 19, 0, 90), location: 'Library' }, 'demo-shared-event');
  samsEvent(
    {
      title: 'Team dinner',
      ...s.timed(6, 20, 0, 120),
      location: 'Casa Lola',
      attendees: [{ email: demoAccount.email, name: 'Alex Rivera', response: 'pending' }],
    },
    'demo-invited-event',
  );
}

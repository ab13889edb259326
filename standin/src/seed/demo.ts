// The demo account: several providers and calendars, a few weeks of events around "now" (all-day,
// recurring, overlapping and duplicated ones), booking links with bookings, polls with votes and a
// blocking rule. The same seed and the same "now" always give the same data.
import { hashPassword } from '../auth/secrets.ts';
import { demoAccount } from './demoAccount.ts';
import type { Attendee, Db, EventFields, Invitation, StoredEvent } from '../store/model.ts';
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
  const rnd = random(o.seed);
  const pick = <T>(list: readonly T[]): T => list[Math.floor(rnd() * list.length)]!;
  const zone = o.timeZone;
  const today = startOfDay(o.now, zone);
  const at = (dayOffset: number, hour: number, minute = 0): number => {
    const w = wallClock(addDays(today, dayOffset, zone) + 12 * 60 * MINUTE, zone);
    return fromWallClock(w.year, w.month, w.day, hour, minute, zone);
  };
  const dateOf = (dayOffset: number): string => {
    const w = wallClock(addDays(today, dayOffset, zone) + 12 * 60 * MINUTE, zone);
    return dateText(w.year, w.month, w.day);
  };
  const stamp = new Date(o.now).toISOString();

  const user = newUser(db, {
    name: 'Alex Rivera',
    email: demoAccount.email,
    password_hash: hashPassword(o.demoPassword),
    phone: '+525512345678',
    handle: 'alex-rivera',
    locale: 'en-US',
    time_zone: zone,
  });
  const synced = { last_synced_at: stamp };
  const google = addAccount(
    db,
    user.id,
    'google',
    'alex.rivera@example.com',
    [
      { name: 'Alex Rivera', writable: true },
      { name: 'Team', writable: true },
      { name: 'Birthdays', writable: false },
    ],
    synced,
  );
  const microsoft = addAccount(
    db,
    user.id,
    'microsoft',
    'alex@contoso.example',
    [{ name: 'Calendar', writable: true }],
    synced,
  );
  const icloud = addAccount(
    db,
    user.id,
    'icloud',
    'alex@icloud.example',
    [
      { name: 'Home', writable: true },
      { name: 'Family', writable: true },
    ],
    synced,
  );
  const ics = addAccount(
    db,
    user.id,
    'ics',
    'Public holidays',
    [{ name: 'Public holidays', writable: false }],
    {
      ...synced,
      feed_url: 'webcal://holidays.example.com/public.ics',
    },
  );
  const device = addAccount(
    db,
    user.id,
    'device',
    'Windows (escritorio)',
    [{ name: 'Calendar', writable: false, external_id: 'device-calendar-1' }],
    { ...synced, installation_id: 'demo-installation' },
  );
  const calendarOf = (accountId: number, index = 0): number =>
    db.calendars.filter((c) => c.account_id === accountId)[index]!.id;

  const add = (
    accountId: number,
    calendarId: number,
    fields: Partial<EventFields> & Pick<EventFields, 'title' | 'starts_at' | 'ends_at'>,
    extra: Partial<StoredEvent> = {},
  ): StoredEvent => {
    const id = nextId(db);
    // Events of online calendars have a page at their provider; the computer's and subscribed ones don't.
    const provider = db.accounts.find((a) => a.id === accountId)?.provider;
    const online = provider === 'google' || provider === 'microsoft' || provider === 'icloud';
    const event: StoredEvent = {
      id,
      user_id: user.id,
      account_id: accountId,
      calendar_id: calendarId,
      external_id: null,
      web_url: online ? `https://${provider}.calendar.example/event/${id}` : null,
      is_organizer: true,
      timezone: zone,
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
    db.events.push(event);
    return event;
  };
  const timed = (d: number, h: number, m: number, minutes: number) => ({
    starts_at: new Date(at(d, h, m)).toISOString(),
    ends_at: new Date(at(d, h, m) + minutes * MINUTE).toISOString(),
  });
  const guests = (n: number): Attendee[] =>
    people
      .slice(0, n)
      .map((p, i) => ({ ...p, response: (['accepted', 'tentative', 'pending'] as const)[i % 3]! }));

  // Recurring: a weekday stand-up, a weekly one-to-one, a monthly review and yearly birthdays.
  add(
    google.id,
    calendarOf(google.id, 1),
    {
      title: 'Daily stand-up',
      ...timed(-21, 9, 30, 15),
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
  add(
    microsoft.id,
    calendarOf(microsoft.id),
    {
      title: 'One-to-one with Lee',
      ...timed(-14, 16, 0, 30),
      attendees: [{ email: 'lee.chen@example.com', name: 'Lee Chen', response: 'accepted' }],
      my_response: 'accepted',
    },
    { is_organizer: false, recurrence: { freq: 'weekly', interval: 1, by_day: [], count: 12, until: null } },
  );
  add(
    google.id,
    calendarOf(google.id),
    { title: 'Monthly numbers', ...timed(-20, 11, 0, 60) },
    {
      recurrence: { freq: 'monthly', interval: 1, by_day: [], count: null, until: null },
    },
  );
  add(
    google.id,
    calendarOf(google.id, 2),
    { title: "Sam's birthday", starts_at: dateOf(5), ends_at: dateOf(6), all_day: true },
    {
      recurrence: { freq: 'yearly', interval: 1, by_day: [], count: null, until: null },
    },
  );

  // All-day: public holidays (read-only feed), a family trip over several days, a device reminder.
  add(ics.id, calendarOf(ics.id), {
    title: 'Public holiday',
    starts_at: dateOf(-6),
    ends_at: dateOf(-5),
    all_day: true,
  });
  add(ics.id, calendarOf(ics.id), {
    title: 'Public holiday',
    starts_at: dateOf(12),
    ends_at: dateOf(13),
    all_day: true,
  });
  add(icloud.id, calendarOf(icloud.id, 1), {
    title: 'Family trip',
    starts_at: dateOf(15),
    ends_at: dateOf(18),
    all_day: true,
    location: 'Oaxaca',
  });
  add(
    device.id,
    calendarOf(device.id),
    { title: 'Pay rent', starts_at: dateOf(2), ends_at: dateOf(3), all_day: true },
    {
      external_id: 'device-event-1',
    },
  );
  add(
    device.id,
    calendarOf(device.id),
    { title: 'Gym', ...timed(1, 19, 0, 60) },
    { external_id: 'device-event-2' },
  );

  // Today: three meetings back to back, then lunch.
  add(google.id, calendarOf(google.id), {
    title: 'Design review',
    ...timed(0, 10, 0, 60),
    attendees: guests(2),
  });
  add(microsoft.id, calendarOf(microsoft.id), {
    title: 'Customer call',
    ...timed(0, 11, 5, 55),
    meeting_url: 'https://meet.example.com/customer',
  });
  add(google.id, calendarOf(google.id), {
    title: 'Roadmap workshop',
    ...timed(0, 12, 0, 60),
    location: 'Room 4B',
  });

  // A meeting accepted in two calendars (a duplicate) and two that clash (a conflict), both this week.
  const dup = timed(1, 15, 0, 45);
  add(google.id, calendarOf(google.id), { title: 'Partner sync', ...dup, attendees: guests(2) });
  add(
    microsoft.id,
    calendarOf(microsoft.id),
    { title: 'Partner sync', ...dup, attendees: guests(2), my_response: 'accepted' },
    { is_organizer: false },
  );
  // The same appointment in iCloud and in the computer's calendar: that copy can only be hidden.
  const dentist = timed(3, 8, 0, 30);
  add(icloud.id, calendarOf(icloud.id), { title: 'Dentist', ...dentist, location: 'Clínica Roma' });
  add(device.id, calendarOf(device.id), { title: 'Dentist', ...dentist }, { external_id: 'device-event-3' });
  add(google.id, calendarOf(google.id), { title: 'Budget check-in', ...timed(2, 14, 0, 60) });
  add(
    microsoft.id,
    calendarOf(microsoft.id),
    { title: 'Hiring sync', ...timed(2, 14, 30, 60), my_response: 'pending', attendees: guests(1) },
    { is_organizer: false },
  );

  // A few more weeks of ordinary meetings, two to three a weekday.
  for (let d = -14; d <= 21; d += 1) {
    const weekday = wallClock(at(d, 12), zone).weekday;
    if (weekday === 0 || weekday === 6 || (d >= 0 && d <= 2)) continue;
    const count = 1 + Math.floor(rnd() * 3);
    for (let i = 0; i < count; i += 1) {
      const hour = 13 + Math.floor(rnd() * 5);
      const account = pick([google, microsoft, icloud]);
      add(account.id, calendarOf(account.id), {
        title: pick(meetingTitles),
        ...timed(d, hour, pick([0, 30]), pick([30, 45, 60])),
        location: pick(places),
        attendees: rnd() < 0.5 ? guests(1 + Math.floor(rnd() * 3)) : [],
      });
    }
  }

  // Booking links, bookings and the public page.
  const call = {
    id: nextId(db),
    user_id: user.id,
    title: '30 minute call',
    slug: '30-min',
    description: 'A quick call to get to know each other.',
    duration_minutes: 30,
    calendar_account_id: google.id,
    with_meeting: true,
    location: null,
    availability: defaultAvailability(),
    questions: [
      {
        id: nextId(db),
        label: 'What would you like to talk about?',
        type: 'textarea' as const,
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
    created_at: stamp,
    updated_at: stamp,
  };
  db.booking_links.push(call, {
    ...call,
    id: nextId(db),
    title: 'Project kickoff',
    slug: 'kickoff',
    description: null,
    duration_minutes: 60,
    calendar_account_id: microsoft.id,
    questions: [],
    max_per_day: 2,
  });
  const booking = (
    d: number,
    h: number,
    name: string,
    email: string,
    extra: Partial<Db['bookings'][number]> = {},
  ) => {
    const t = timed(d, h, 0, 30);
    const event =
      extra.status === 'cancelled'
        ? null
        : add(google.id, calendarOf(google.id), {
            title: `${name} · 30 minute call`,
            ...t,
            attendees: [{ email, name, response: 'accepted' }],
          });
    db.bookings.push({
      id: nextId(db),
      user_id: user.id,
      booking_link_id: call.id,
      name,
      email,
      note: null,
      ...t,
      timezone: zone,
      status: 'confirmed',
      cancelled_by: null,
      rescheduled_from: null,
      calendar_event_id: event?.id ?? null,
      answers: [{ question_id: call.questions[0]!.id, label: call.questions[0]!.label, value: 'Pricing' }],
      ...extra,
    });
  };
  booking(3, 9, 'Jordan Park', 'jordan.park@example.com', { note: 'Looking forward to it.\nSee you then.' });
  booking(4, 10, 'Riley Gomez', 'riley.gomez@example.com', {
    timezone: 'Europe/Madrid',
    rescheduled_from: new Date(at(3, 10)).toISOString(),
  });
  booking(6, 11, 'Casey Nunez', 'casey.nunez@example.com', { status: 'cancelled', cancelled_by: 'visitor' });
  booking(-3, 9, 'Taylor Brooks', 'taylor.brooks@example.com');
  db.profiles.push({
    user_id: user.id,
    display_name: 'Alex Rivera',
    bio: 'Product lead. Happy to chat.',
    accent_color: '#4f8fe8',
    cover_url: null,
    logo_url: null,
  });

  // Polls: one waiting for votes, one where everybody answered.
  const poll = (title: string, days: number[], votes: number[][]) => {
    const options = days.map((d) => ({ id: nextId(db), ...timed(d, 16, 0, 30) }));
    const inv = {
      id: nextId(db),
      user_id: user.id,
      title,
      booking_link_id: call.id,
      calendar_account_id: google.id,
      message: 'Pick what works for you.',
      options,
      guests: votes.map((v, i) => ({
        id: nextId(db),
        name: people[i]!.name,
        email: people[i]!.email,
        responded_at: v.length ? stamp : null,
        none_work: false,
        votes: v.map((k) => options[k]!.id),
      })),
      state: 'waiting' as Invitation['state'],
      confirmed_option_id: null,
      calendar_event_id: null,
      created_at: new Date(o.now - DAY).toISOString(),
    };
    db.invitations.push(inv);
    return inv;
  };
  poll('Offsite planning', [5, 6, 7], [[0], []]);
  const ready = poll('Coffee with the design team', [8, 9], [[0, 1], [1]]);
  ready.state = 'ready';

  db.blocks.push({
    id: nextId(db),
    user_id: user.id,
    active: true,
    source: { account_id: google.id, calendar_id: calendarOf(google.id, 1), calendar_name: 'Team' },
    targets: [{ account_id: microsoft.id, calendar_id: calendarOf(microsoft.id), calendar_name: 'Calendar' }],
    copy_title: false,
    title: null,
    private: true,
    include_tentative: true,
    include_all_day: false,
    include_free: false,
    error: null,
  });

  // Another user who shared an event with the demo account.
  const sam = newUser(db, {
    name: 'Sam Ortiz',
    email: 'sam.ortiz@example.com',
    password_hash: null,
    time_zone: zone,
  });
  const samAccount = addAccount(
    db,
    sam.id,
    'google',
    'sam.ortiz@example.com',
    [{ name: 'Sam', writable: true }],
    synced,
  );
  add(
    samAccount.id,
    calendarOf(samAccount.id),
    { title: 'Book club', ...timed(4, 19, 0, 90), location: 'Library' },
    {
      user_id: sam.id,
      share_token: 'demo-shared-event',
    },
  );
  // One the demo user is already a guest of.
  add(
    samAccount.id,
    calendarOf(samAccount.id),
    {
      title: 'Team dinner',
      ...timed(6, 20, 0, 120),
      location: 'Casa Lola',
      attendees: [{ email: demoAccount.email, name: 'Alex Rivera', response: 'pending' }],
    },
    { user_id: sam.id, share_token: 'demo-invited-event' },
  );
  holdBlockedTime(db);
  return db;
}

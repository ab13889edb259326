// Failed requests change nothing, the snapshot survives a restart, and the answers are computed from
// the stand-in's own data: ranges with recurring events, edits of one occurrence or a series, review,
// polls, bookings and the sync throttle.
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Standin } from '../src/server.ts';
import { Client, NOW, pointers, start } from './harness.ts';

let standin: Standin;
let client: Client;
beforeAll(async () => {
  ({ standin, client } = await start());
  await client.signIn();
});
afterAll(() => standin.close());

const week = 'start=2025-03-10T06:00:00.000Z&end=2025-03-17T06:00:00.000Z'; // Mon-Mon in Mexico City
const events = async (range = week) => (await client.call('GET', `me/events?${range}`)).body.data as any[]; // eslint-disable-line @typescript-eslint/no-explicit-any

describe('transactions', () => {
  it('leaves the calendars as they were when one item of a change is refused', async () => {
    const accounts = (await client.call('GET', 'me/calendar-accounts')).body.data;
    const google = accounts.find((a: { provider: string }) => a.provider === 'google');
    const before = (await client.call('GET', `me/calendar-accounts/${google.id}/calendars`)).body.data;
    const [primary, other] = before;
    const res = await client.call('PATCH', `me/calendar-accounts/${google.id}/calendars`, {
      body: {
        calendars: [
          { id: other.id, visible: false },
          { id: primary.id, visible: false },
        ],
      },
    });
    expect(res.status).toBe(422);
    expect(pointers(res)).toEqual(['/calendars/1/visible']);
    expect((await client.call('GET', `me/calendar-accounts/${google.id}/calendars`)).body.data).toEqual(
      before,
    );
  });

  it('creates no link when a question of it is wrong', async () => {
    const before = (await client.call('GET', 'me/booking-links')).body.data.length;
    const res = await client.call('POST', 'me/booking-links', {
      body: {
        title: 'Chat',
        slug: 'chat',
        duration_minutes: 30,
        calendar_account_id: 2,
        questions: [{ label: 'Pick', type: 'select', options: ['A', 'A'] }],
      },
    });
    expect(pointers(res)).toEqual(['/questions/0/options']);
    expect((await client.call('GET', 'me/booking-links')).body.data).toHaveLength(before);
  });
});

describe('snapshot', () => {
  it('keeps data and sessions across a restart and sets an unreadable file aside', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'standin-'));
    const path = join(dir, 'data.json');
    const first = await start({ snapshotPath: path });
    const token = await first.client.signIn();
    const made = await first.client.call('POST', 'me/events', {
      body: {
        calendar_account_id: 2,
        all_day: true,
        starts_at: '2025-03-20',
        ends_at: '2025-03-21',
        title: 'Kept',
        timezone: 'UTC',
      },
    });
    expect(made.status).toBe(201);
    await first.standin.close();

    const second = await start({ snapshotPath: path, seed: false });
    const found = await second.client.call(
      'GET',
      'me/events?start=2025-03-19T00:00:00Z&end=2025-03-22T00:00:00Z',
      { token },
    );
    expect(found.body.data.map((e: { title: string }) => e.title)).toContain('Kept');
    await second.standin.close();

    writeFileSync(path, '{"version": 1, "users": 3');
    const third = await start({ snapshotPath: path });
    expect((await third.client.control('GET', 'db')).body.data.users).toBeGreaterThan(0);
    await third.standin.close();
    expect(readdirSync(dir).some((f) => f.startsWith('data.json.unreadable-'))).toBe(true);
  });
});

describe('pictures', () => {
  const png = Buffer.concat([Buffer.from('89504e470d0a1a0a', 'hex'), Buffer.alloc(64 * 1024, 7)]);
  const form = (): FormData => {
    const data = new FormData();
    data.append('image', new Blob([png], { type: 'image/png' }), 'photo.png');
    return data;
  };

  it('are kept beside the data, not in it, across a restart and from an earlier snapshot', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'standin-'));
    const path = join(dir, 'data.json');
    const first = await start({ snapshotPath: path });
    await first.client.signIn();
    const url: string = (await first.client.call('POST', 'me/avatar', { raw: form() })).body.data.avatar_url;
    await first.standin.close();
    const document = readFileSync(path, 'utf8');
    expect(document.length).toBeLessThan(png.length);

    const id = url.split('/media/')[1]!;
    // An earlier snapshot held the picture in the data itself.
    const earlier = JSON.parse(document);
    earlier.media = [{ id, content_type: 'image/png', base64: png.toString('base64') }];
    rmSync(`${path}.media`, { recursive: true });
    writeFileSync(path, JSON.stringify(earlier));
    for (let restart = 0; restart < 2; restart += 1) {
      const again = await start({ snapshotPath: path, seed: false });
      const served = await fetch(`${again.standin.url}/media/${id}`);
      expect(Buffer.from(await served.arrayBuffer())).toEqual(png);
      await again.standin.close();
      expect(readFileSync(path, 'utf8').length).toBeLessThan(png.length);
    }
  });

  it('are taken only so many an hour from one user', async () => {
    const own = await start();
    await own.client.signIn();
    const statuses: number[] = [];
    for (let i = 0; i < 21; i += 1)
      statuses.push((await own.client.call('POST', 'me/avatar', { raw: form() })).status);
    expect(statuses.slice(0, 20).every((s) => s === 200)).toBe(true);
    expect(statuses[20]).toBe(429);
    await own.standin.close();
  });
});

describe('events', () => {
  it('expands the seeded series into the range, with all-day and overlapping events', async () => {
    const list = await events();
    const standUps = list.filter((e) => e.title === 'Daily stand-up');
    expect(standUps).toHaveLength(5);
    expect(new Set(standUps.map((e) => e.id)).size).toBe(5);
    expect(standUps.every((e) => e.recurring && e.starts_at.endsWith('15:30:00.000Z'))).toBe(true);
    expect(list.some((e) => e.all_day && /^\d{4}-\d{2}-\d{2}$/.test(e.starts_at))).toBe(true);
    const providers = new Set(list.map((e) => e.account.provider));
    expect([...providers].sort()).toEqual(['device', 'google', 'icloud', 'microsoft']);
  });

  it('answers the same data for the same seed', async () => {
    const other = await start();
    const twin = new Client(other.standin);
    await twin.signIn();
    const strip = (list: { title: string; starts_at: string }[]) =>
      list.map((e) => `${e.title}@${e.starts_at}`);
    expect(strip((await twin.call('GET', `me/events?${week}`)).body.data)).toEqual(strip(await events()));
    await other.standin.close();
  });

  it('edits one occurrence or the whole series', async () => {
    const [first, second] = (await events()).filter((e) => e.title === 'Daily stand-up');
    const one = await client.call('PATCH', `me/events/${first.id}`, {
      body: { title: 'Stand-up (moved)', scope: 'this' },
    });
    expect(one.body.data).toMatchObject({ id: first.id, title: 'Stand-up (moved)' });
    let list = await events();
    expect(list.find((e) => e.id === second.id).title).toBe('Daily stand-up');

    const shifted = new Date(Date.parse(second.starts_at) + 30 * 60_000).toISOString();
    const ends = new Date(Date.parse(second.ends_at) + 30 * 60_000).toISOString();
    await client.call('PATCH', `me/events/${second.id}`, {
      body: { starts_at: shifted, ends_at: ends, scope: 'series' },
    });
    list = (await events()).filter((e) => e.recurring && e.title === 'Daily stand-up');
    expect(list.every((e) => e.starts_at.endsWith('16:00:00.000Z'))).toBe(true);

    expect((await client.call('DELETE', `me/events/${list[0].id}`)).status).toBe(200);
    expect((await events()).filter((e) => e.title === 'Daily stand-up')).toHaveLength(list.length - 1);
    const series = await client.call('DELETE', `me/events/${list[1].id}?scope=series`);
    expect(series.status).toBe(200);
    expect((await events()).some((e) => e.title === 'Daily stand-up')).toBe(false);
  });

  it('creates a recurring event from its rule', async () => {
    const made = await client.call('POST', 'me/events', {
      body: {
        calendar_account_id: 2,
        all_day: false,
        title: 'Piano',
        timezone: 'America/Mexico_City',
        starts_at: '2025-03-11T01:00:00.000Z',
        ends_at: '2025-03-11T02:00:00.000Z',
        recurrence: { freq: 'weekly', interval: 1, by_day: ['MO', 'WE'], count: 3, until: null },
        reminder_minutes: [10, 60],
      },
    });
    expect(made.status).toBe(201);
    expect(made.body.data).toMatchObject({ recurring: true, reminder_minutes: [60, 10] });
    const piano = (await events('start=2025-03-01T00:00:00Z&end=2025-04-01T00:00:00Z')).filter(
      (e) => e.title === 'Piano',
    );
    expect(piano.map((e) => e.starts_at)).toEqual([
      '2025-03-11T01:00:00.000Z',
      '2025-03-13T01:00:00.000Z',
      '2025-03-18T01:00:00.000Z',
    ]);
  });

  it('refuses edits of read-only events and answers of the organiser', async () => {
    const list = await events();
    const device = list.find((e) => e.account.provider === 'device');
    expect((await client.call('PATCH', `me/events/${device.id}`, { body: { title: 'x' } })).status).toBe(422);
    const own = list.find((e) => e.is_organizer && e.account.provider === 'google');
    expect(
      pointers(await client.call('POST', `me/events/${own.id}/response`, { body: { response: 'declined' } })),
    ).toEqual(['/response']);
  });

  it('takes a declined occurrence, or a declined series, out of the calendar', async () => {
    const month = 'start=2025-02-20T00:00:00Z&end=2025-04-20T00:00:00Z';
    const lee = async () => (await events(month)).filter((e) => e.title === 'One-to-one with Lee');
    const before = await lee();
    expect(before.length).toBeGreaterThan(3);
    const [, second, third] = before;
    const answer = (id: number, body: object) => client.call('POST', `me/events/${id}/response`, { body });
    expect((await answer(second.id, { response: 'declined', scope: 'this' })).status).toBe(200);
    expect((await lee()).map((e) => e.id)).toEqual(before.filter((e) => e.id !== second.id).map((e) => e.id));
    // the page of a declined occurrence still finds it
    const details = await client.call('GET', `me/events/${second.id}/details`);
    expect(details.body.data.my_response).toBe('declined');
    expect((await answer(third.id, { response: 'declined', scope: 'series' })).status).toBe(200);
    expect(await lee()).toEqual([]);
  });

  it('shares an event through a link another user can copy', async () => {
    const shared = await client.call('GET', 'me/shared-events/demo-shared-event');
    expect(shared.body.data).toMatchObject({ title: 'Book club', organizer: 'Sam Ortiz', own_event: null });
    const copy = await client.call('POST', 'me/shared-events/demo-shared-event/copy', {
      body: { calendar_account_id: 2, timezone: 'UTC' },
    });
    expect(copy.status).toBe(201);
    expect(copy.body.data.account.id).toBe(2);
    expect((await client.call('GET', 'me/shared-events/nope')).status).toBe(404);
  });
});

describe('review, polls, bookings and sync', () => {
  it('finds the duplicate pair and merges it, asking before deleting a copy with guests', async () => {
    const review = (await client.call('GET', `me/events/review?${week}`)).body.data;
    const pair = review.duplicates.find(
      (d: { events: { title: string }[] }) => d.events[0]?.title === 'Partner sync',
    );
    expect(pair).toBeDefined();
    expect(review.conflicts.some((c: { overlap_minutes: number }) => c.overlap_minutes === 30)).toBe(true);
    const copy = pair.events.find((e: { id: number }) => e.id !== pair.keep_id);
    const ask = await client.call('POST', `me/events/${copy.id}/merge`, {
      body: { keep_id: pair.keep_id, mode: 'delete', confirm: false },
    });
    expect(pointers(ask)).toEqual(['/confirm']);
    const done = await client.call('POST', `me/events/${copy.id}/merge`, {
      body: { keep_id: pair.keep_id, mode: 'delete', confirm: true },
    });
    expect(done.status).toBe(200);
    const after = (await client.call('GET', `me/events/review?${week}`)).body.data;
    expect(
      after.duplicates.some((d: { events: { title: string }[] }) => d.events[0]?.title === 'Partner sync'),
    ).toBe(false);
  });

  it('confirms a poll: 422 on a busy time, then with force into the calendar', async () => {
    const list = (await client.call('GET', 'me/invitations')).body.data;
    const ready = list.find((i: { state: string }) => i.state === 'ready');
    expect(ready.suggested_option_id).toBe(ready.options[1].id);
    await client.call('POST', 'me/events', {
      body: {
        calendar_account_id: 2,
        all_day: false,
        title: 'Blocker',
        timezone: 'UTC',
        starts_at: ready.options[1].starts_at,
        ends_at: ready.options[1].ends_at,
      },
    });
    const busy = await client.call('POST', `me/invitations/${ready.id}/confirm`, {
      body: { option_id: ready.suggested_option_id },
    });
    expect(pointers(busy)).toEqual(['/option_id']);
    const forced = await client.call('POST', `me/invitations/${ready.id}/confirm`, {
      body: { option_id: ready.suggested_option_id, force: true },
    });
    expect(forced.body.data).toMatchObject({
      state: 'scheduled',
      status: 'closed',
      confirmed_option_id: ready.suggested_option_id,
    });
    expect(forced.body.data.calendar_event_id).toBeGreaterThan(0);
  });

  it('offers booking slots only in free working hours after the notice', async () => {
    const res = await client.call(
      'GET',
      'public/booking/links/alex-rivera/30-min/slots?from=2025-03-12&to=2025-03-12&tz=America/Mexico_City',
      { token: null },
    );
    const slots: { starts_at: string }[] = res.body.data.slots;
    expect(slots.length).toBeGreaterThan(0);
    // 09:00 local (15:00Z) is "now"; with one hour's notice the first slot is 10:00 local at the earliest.
    expect(slots.every((s) => Date.parse(s.starts_at) >= Date.parse(NOW) + 3_600_000)).toBe(true);
    expect(slots.every((s) => s.starts_at < '2025-03-12T23:00:00.000Z')).toBe(true);
    const upcoming = (await client.call('GET', 'me/bookings?scope=upcoming')).body.data;
    expect(upcoming.length).toBeGreaterThan(0);
    const cancel = await client.call('POST', `me/bookings/${upcoming[0].id}/cancel`);
    expect(cancel.body.data).toMatchObject({ status: 'cancelled', cancelled_by: 'owner' });
  });

  it('throttles syncing every account with 429', async () => {
    expect((await client.call('POST', 'me/calendar-accounts/sync')).status).toBe(202);
    const again = await client.call('POST', 'me/calendar-accounts/sync');
    expect(again.status).toBe(429);
    expect(again.headers.get('retry-after')).toBe('60');
  });

  it('summarises the day for the home page', async () => {
    const res = await client.call('GET', 'me/insights?tz=America/Mexico_City');
    expect(res.body.data).toMatchObject({ connected_accounts: 5 });
    expect(res.body.data.today.events).toBeGreaterThanOrEqual(3);
    expect(
      res.body.data.next_event.starts_at >= '2025-03-12T15:00:00.000Z' ||
        res.body.data.next_event.ends_at > NOW,
    ).toBe(true);
  });
});

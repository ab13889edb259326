// A computer's calendars as the desktop client uploads them: one account per installation, the calendar
// list replaced whole, each window of events replacing what the service held in that window, and the
// bounds of a request.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Standin } from '../src/server.ts';
import { Client, pointers, start } from './harness.ts';

let standin: Standin;
let client: Client;
beforeAll(async () => {
  ({ standin, client } = await start());
  await client.signIn();
});
afterAll(() => standin.close());

const calendar = (id: string, name: string) => ({
  account_name: 'On This Computer',
  color: '#0078d7',
  id,
  name,
});
const timed = (id: string, calendarId: string, start: string, end: string) => ({
  all_day: false,
  calendar_id: calendarId,
  description: null,
  ends_at: end,
  id,
  location: null,
  starts_at: start,
  title: `Event ${id}`,
});
const march = { from: '2025-03-01T00:00:00.000Z', to: '2025-04-01T00:00:00.000Z' };
const april = { from: '2025-04-01T00:00:00.000Z', to: '2025-05-01T00:00:00.000Z' };

async function connect(installation: string) {
  return client.call('POST', 'me/calendar-accounts/device', {
    body: { installation_id: installation, name: 'Windows (escritorio)' },
  });
}

async function upload(
  account: number,
  window: { from: string; to: string },
  events: unknown[],
  ids = ['home'],
) {
  return client.call('POST', `me/calendar-accounts/${account}/device/events`, {
    body: { calendar_ids: ids, events, ...window, timezone: 'Europe/Berlin' },
  });
}

async function titlesOf(account: number): Promise<string[]> {
  const list = await client.call(
    'GET',
    'me/events?start=2025-02-01T00:00:00.000Z&end=2025-06-01T00:00:00.000Z',
  );
  return (list.body.data as { title: string; account: { id: number; provider: string } }[])
    .filter((e) => e.account.id === account)
    .map((e) => `${e.account.provider} ${e.title}`)
    .sort();
}

describe('device calendar uploads', () => {
  it('keeps one account per installation and replaces the calendar list whole', async () => {
    const first = await connect('install-a');
    expect(first.status).toBe(201);
    const again = await connect('install-a');
    expect([again.status, again.body.data.id]).toEqual([200, first.body.data.id]);
    const id = first.body.data.id as number;

    const put = (calendars: unknown[]) =>
      client.call('PUT', `me/calendar-accounts/${id}/device/calendars`, { body: { calendars } });
    const both = await put([calendar('home', 'Home'), calendar('work', 'Work')]);
    expect(both.body.data.map((c: { name: string; visible: boolean }) => [c.name, c.visible])).toEqual([
      ['Home', true],
      ['Work', true],
    ]);
    await upload(
      id,
      march,
      [timed('w1', 'work', '2025-03-05T09:00:00.000Z', '2025-03-05T10:00:00.000Z')],
      ['work'],
    );
    expect(await titlesOf(id)).toEqual(['device Event w1']);

    // Work is gone from the computer: its events go with it; Home keeps its service id under a new name.
    const renamed = await put([calendar('home', 'Family')]);
    expect(renamed.body.data.map((c: { id: number; name: string }) => [c.id, c.name])).toEqual([
      [both.body.data[0].id, 'Family'],
    ]);
    expect(await titlesOf(id)).toEqual([]);
  });

  it('replaces only the events of the uploaded window, all-day ones by their dates', async () => {
    const id = (await connect('install-b')).body.data.id as number;
    await client.call('PUT', `me/calendar-accounts/${id}/device/calendars`, {
      body: { calendars: [calendar('home', 'Home')] },
    });
    const trip = {
      ...timed('trip', 'home', '2025-03-31', '2025-04-02'),
      all_day: true,
      title: 'Trip',
    };
    expect(
      (
        await upload(id, march, [
          timed('a', 'home', '2025-03-03T08:00:00.000Z', '2025-03-03T09:00:00.000Z'),
          timed('b', 'home', '2025-03-10T08:00:00.000Z', '2025-03-10T09:00:00.000Z'),
          trip,
        ])
      ).body.data,
    ).toEqual({ received: 3 });
    await upload(id, april, [timed('c', 'home', '2025-04-07T08:00:00.000Z', '2025-04-07T09:00:00.000Z')]);
    // The next pass no longer finds b: March is sent again without it, April stays as it was.
    await upload(id, march, [
      timed('a', 'home', '2025-03-03T08:00:00.000Z', '2025-03-03T09:00:00.000Z'),
      trip,
    ]);
    expect(await titlesOf(id)).toEqual(['device Event a', 'device Event c', 'device Trip']);
  });

  it('refuses a window that ends before it starts, more than 1000 events and unknown calendars', async () => {
    const id = (await connect('install-c')).body.data.id as number;
    await client.call('PUT', `me/calendar-accounts/${id}/device/calendars`, {
      body: { calendars: [calendar('home', 'Home')] },
    });
    const event = timed('x', 'home', '2025-03-03T08:00:00.000Z', '2025-03-03T09:00:00.000Z');
    const cases = [
      { events: [event], window: { from: march.to, to: march.from }, ids: ['home'], pointer: '/to' },
      { events: Array(1001).fill(event), window: march, ids: ['home'], pointer: '/events' },
      { events: [], window: march, ids: ['elsewhere'], pointer: '/calendar_ids/0' },
      {
        events: [{ ...event, calendar_id: 'elsewhere' }],
        window: march,
        ids: ['home'],
        pointer: '/events/0/calendar_id',
      },
    ];
    for (const c of cases) {
      const answer = await upload(id, c.window, c.events, c.ids);
      expect([answer.status, pointers(answer)], c.pointer).toEqual([422, [c.pointer]]);
    }
    expect(await titlesOf(id)).toEqual([]);
    const other = (await client.call('GET', 'me/calendar-accounts')).body.data.find(
      (a: { provider: string }) => a.provider === 'google',
    );
    expect((await upload(other.id, march, [])).status).toBe(404);
  });
});

// Bad bodies are refused with pointers, nothing crashes, faults are injected as asked and the log keeps
// no secrets.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { routes } from '../src/routes/index.ts';
import type { Standin } from '../src/server.ts';
import { Client, pointers, start } from './harness.ts';

let standin: Standin;
let client: Client;
beforeAll(async () => {
  ({ standin, client } = await start());
  await client.signIn();
});
afterAll(() => standin.close());

const event = {
  calendar_account_id: 2,
  all_day: false,
  starts_at: '2025-03-13T16:00:00.000Z',
  ends_at: '2025-03-13T17:00:00.000Z',
  title: 'Planning',
  timezone: 'America/Mexico_City',
  attendees: [],
  location: null,
  travel_minutes: null,
  with_meeting: false,
  reminder_minutes: null,
  recurrence: null,
};

describe('validation', () => {
  it.each<[string, string, string, { body?: unknown; raw?: string }, (string | undefined)[]]>([
    ['malformed JSON', 'POST', 'me/events', { raw: '{"title": ' }, ['']],
    ['a list for a body', 'POST', 'me/events', { raw: '[1,2]' }, ['']],
    [
      'wrong types',
      'POST',
      'me/events',
      { body: { ...event, all_day: 'no', calendar_account_id: '2' } },
      ['/calendar_account_id', '/all_day'],
    ],
    [
      'missing fields',
      'POST',
      'me/events',
      { body: { title: 'x' } },
      ['/calendar_account_id', '/all_day', '/starts_at', '/ends_at', '/timezone'],
    ],
    [
      'an end before the start',
      'POST',
      'me/events',
      { body: { ...event, ends_at: '2025-03-13T15:00:00Z' } },
      ['/ends_at'],
    ],
    [
      'a read-only account',
      'POST',
      'me/events',
      { body: { ...event, calendar_account_id: 5 } },
      ['/calendar_account_id'],
    ],
    [
      'a reminder out of range',
      'POST',
      'me/events',
      { body: { ...event, reminder_minutes: [10, 50000] } },
      ['/reminder_minutes/1'],
    ],
    [
      'a weekly rule without days',
      'POST',
      'me/events',
      {
        body: { ...event, recurrence: { freq: 'weekly', interval: 1, by_day: [], count: null, until: null } },
      },
      ['/recurrence/by_day'],
    ],
    [
      'a plain http feed',
      'POST',
      'me/calendar-accounts/ics',
      { body: { url: 'http://example.com/a.ics' } },
      ['/url'],
    ],
    [
      'a bad slug and duration',
      'POST',
      'me/booking-links',
      { body: { title: 'A', slug: '-a-', duration_minutes: 500, calendar_account_id: 2 } },
      ['/slug', '/duration_minutes'],
    ],
    [
      'one poll option',
      'POST',
      'me/invitations',
      {
        body: {
          booking_link_id: 1e6,
          calendar_account_id: null,
          guests: [{ email: 'a@b.co' }],
          options: ['2025-03-20T16:00:00Z'],
          message: null,
          title: null,
        },
      },
      ['/booking_link_id', '/options'],
    ],
    [
      'a webhook that is not https',
      'PATCH',
      'me/notification-settings',
      { body: { home_assistant_webhook_url: 'http://ha.local/x' } },
      ['/home_assistant_webhook_url'],
    ],
    ['a range without its end', 'GET', 'me/events?start=2025-03-10T00:00:00Z', {}, ['/end']],
  ])('refuses %s with 422 and pointers', async (_, method, path, opts, expected) => {
    const res = await client.call(method, path, opts);
    expect(res.status).toBe(422);
    expect(pointers(res)).toEqual(expected);
    for (const e of res.body.errors) expect(typeof e.detail).toBe('string');
  });

  it('answers 404 for unknown records and paths, 405 with Allow for a wrong method', async () => {
    expect((await client.call('GET', 'me/events/999/details')).status).toBe(404);
    expect((await client.call('GET', 'me/nothing-here')).status).toBe(404);
    const wrong = await client.call('PUT', 'me/events');
    expect(wrong.status).toBe(405);
    expect(wrong.headers.get('allow')).toContain('GET');
  });

  it('refuses a body over the size limit', async () => {
    const res = await client.call('POST', 'me/events', {
      raw: JSON.stringify({ title: 'x'.repeat(1_100_000) }),
    });
    expect(res.status).toBe(413);
  });
});

describe('robustness', () => {
  const patterns = routes
    .filter((r) => r.scope === 'api')
    .map((r): [string, string] => [r.method, r.pattern]);
  const values: unknown[] = [
    null,
    true,
    -1,
    1e308,
    'x',
    '',
    [],
    {},
    [{}],
    { a: [null] },
    '2025-03-12T15:00:00Z',
    '../../etc',
  ];
  const keys = [
    'id',
    'email',
    'password',
    'starts_at',
    'ends_at',
    'calendars',
    'options',
    'guests',
    'targets',
    'questions',
    'availability',
    'recurrence',
    'reminder_minutes',
    'event_ids',
    'calendar_account_id',
    'all_day',
    'code',
    'events',
    'calendar_ids',
    'from',
    'to',
    'timezone',
    'source_account_id',
    'slug',
    'title',
  ];

  it('never answers 5xx to odd bodies on any route', async () => {
    // A server of its own: the odd requests may sign out or change data.
    const own = await start();
    const fuzz = own.client;
    await fuzz.signIn();
    let seed = 3;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
    for (const [method, pattern] of patterns) {
      const path = pattern
        .replace('{id:int}', '2')
        .replace('{provider}', 'google')
        .replace('{kind}', 'cover')
        .replace(/\{\w+\}/g, 'x');
      for (let i = 0; i < 4; i += 1) {
        const body: Record<string, unknown> = {};
        for (const key of keys) if (next() < 0.4) body[key] = values[Math.floor(next() * values.length)];
        const query = '?start=x&end=2025-01-01T00:00:00Z&tz=Nowhere/Zone&q=%E0&scope=x';
        const res = await fuzz.call(method, `${path}${query}`, method === 'GET' ? {} : { body });
        expect(res.status, `${method} ${path} ${JSON.stringify(body)}`).toBeLessThan(500);
        if (res.status === 401) await fuzz.signIn(); // signed out by the odd request before
      }
    }
    expect((await fuzz.control('GET', 'db')).status).toBe(200);
    await own.standin.close();
  });
});

describe('fault injection and the request log', () => {
  it.each([
    [{ path: 'me/calendar-accounts', status: 503 }, 503, 'application/json'],
    [{ path: 'me/calendar-accounts', status: 500, body: 'non-json' }, 500, 'text/html'],
    [
      { path: '/api/v1/me/calendar-accounts', method: 'GET', status: 401, body: 'non-json' },
      401,
      'text/html',
    ],
  ])('answers the injected failure %#', async (fault, status, type) => {
    await client.control('POST', 'faults', { ...fault, times: 1 });
    const hit = await client.call('GET', 'me/calendar-accounts');
    expect(hit.status).toBe(status);
    expect(hit.headers.get('content-type')).toContain(type);
    expect((await client.call('GET', 'me/calendar-accounts')).status).toBe(200);
  });

  it('delays a path until its fault is removed', async () => {
    await client.control('POST', 'faults', { path: 'auth/me', delay_ms: 300 });
    const started = Date.now();
    expect((await client.call('GET', 'auth/me')).status).toBe(200);
    const slow = Date.now() - started;
    await client.control('DELETE', 'faults');
    const again = Date.now();
    await client.call('GET', 'auth/me');
    expect(slow).toBeGreaterThanOrEqual(290);
    expect(Date.now() - again).toBeLessThan(slow);
  });

  it('logs requests without their secrets', async () => {
    await client.control('DELETE', 'requests');
    await client.call('POST', 'auth/login', {
      body: { email: 'demo@tembrio.test', password: 'hunter2-secret', device_name: 'T' },
      token: null,
    });
    const log = await client.control('GET', 'requests');
    expect(log.body.data).toHaveLength(1);
    expect(log.body.data[0]).toMatchObject({ method: 'POST', path: '/api/v1/auth/login', status: 422 });
    expect(JSON.stringify(log.body.data)).not.toContain('hunter2');
  });
});

// Calendar accounts as the accounts page uses them: the per-account sync throttle, subscriptions with the
// stand-in's own fixture feed, and the iCloud password kept out of the request log.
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

const accounts = async () =>
  (await client.call('GET', 'me/calendar-accounts')).body.data as {
    id: number;
    provider: string;
    email: string;
  }[];

describe('calendar accounts', () => {
  it('syncs one account at most once a minute, each account on its own', async () => {
    const [first, second] = await accounts();
    expect((await client.call('POST', `me/calendar-accounts/${first!.id}/sync`)).status).toBe(202);
    const again = await client.call('POST', `me/calendar-accounts/${first!.id}/sync`);
    expect(again.status).toBe(429);
    expect(again.headers.get('retry-after')).toBe('60');
    expect((await client.call('POST', `me/calendar-accounts/${second!.id}/sync`)).status).toBe(202);
  });

  it('serves its own feed and reads it when subscribed to, never another address', async () => {
    const feed = await client.call('GET', '/feeds/five-a-side.ics');
    expect(feed.status).toBe(200);
    expect(feed.headers.get('content-type')).toBe('text/calendar; charset=utf-8');
    expect(feed.body).toContain('X-WR-CALNAME:Five-a-side league\r\n');
    expect(feed.body).toContain('DTSTART:20250313T190000Z\r\n');
    expect(feed.body).toContain('DTSTART;VALUE=DATE:20250315\r\nDTEND;VALUE=DATE:20250317\r\n');
    expect((await client.call('GET', '/feeds/none.ics')).status).toBe(404);

    const host = new URL(standin.url).host;
    const own = await client.call('POST', 'me/calendar-accounts/ics', {
      body: { url: `WEBCAL://${host}/feeds/five-a-side.ics` },
    });
    expect(own.status).toBe(201);
    expect(own.body.data).toMatchObject({ provider: 'ics', email: 'Five-a-side league', sync_error: false });
    const outside = await client.call('POST', 'me/calendar-accounts/ics', {
      body: { url: 'https://feeds.example.org/team.ics', name: ' Team ' },
    });
    expect(outside.body.data.email).toBe('Team');

    const range = `start=${NOW}&end=2025-03-31T00:00:00.000Z`;
    const events = (await client.call('GET', `me/events?${range}`)).body.data as {
      title: string;
      all_day: boolean;
      starts_at: string;
      account: { id: number };
    }[];
    const fromFeed = (id: number) => events.filter((e) => e.account.id === id);
    expect(fromFeed(own.body.data.id).map((e) => [e.title, e.all_day, e.starts_at])).toEqual([
      ['Rovers vs Comets', false, '2025-03-13T19:00:00.000Z'],
      ['League break', true, '2025-03-15'],
      ['Comets vs United', false, '2025-03-20T19:30:00.000Z'],
    ]);
    expect(fromFeed(outside.body.data.id)).toEqual([]);
  });

  it.each([
    ['a plain http link', { url: 'http://example.com/a.ics' }, ['/url']],
    ['a link with a space', { url: 'webcal://example.com/a b.ics' }, ['/url']],
    ['a name of 101 characters', { url: 'webcal://example.com/a.ics', name: 'n'.repeat(101) }, ['/name']],
  ])('refuses a subscription with %s', async (_name, body, expected) => {
    const res = await client.call('POST', 'me/calendar-accounts/ics', { body });
    expect(res.status).toBe(422);
    expect(pointers(res)).toEqual(expected);
  });

  it('connects iCloud with its app-specific password and never logs the password', async () => {
    await client.control('DELETE', 'requests');
    const missing = await client.call('POST', 'me/calendar-accounts/icloud', {
      body: { email: 'alex@icloud.example', app_password: ' ' },
    });
    expect(pointers(missing)).toEqual(['/app_password']);
    const password = 'abcd-efgh-ijkl-mnop';
    const connected = await client.call('POST', 'me/calendar-accounts/icloud', {
      body: { email: 'new@icloud.example', app_password: password },
    });
    expect(connected.status).toBe(201);
    expect(connected.body.data).toMatchObject({ provider: 'icloud', email: 'new@icloud.example' });
    const log = JSON.stringify((await client.control('GET', 'requests')).body);
    expect(log).toContain('new@icloud.example');
    expect(log).not.toContain(password);
  });

  it('hands out a one-use browser address for connecting Google or Outlook', async () => {
    const res = await client.call('POST', 'me/desktop-oauth-ticket', {
      body: { intent: 'connect', provider: 'microsoft' },
    });
    expect(res.status).toBe(200);
    expect(res.body.data.url).toMatch(/\/desktop\/oauth\/microsoft\/connect\?ticket=.+/);
  });
});

// The settings page's requests: notification switches and the webhook with their refusals, linked sign-ins
// and unlinking, and the private feed, which calendar applications read without a token.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Standin } from '../src/server.ts';
import { Client, DEMO, NOW, pointers, start } from './harness.ts';

let standin: Standin;
let client: Client;
beforeAll(async () => {
  ({ standin, client } = await start());
  await client.signIn();
});
afterAll(() => standin.close());

const notifications = async () => (await client.call('GET', 'auth/me')).body.data.notifications;

describe('notification settings', () => {
  it('changes only the fields sent, and keeps the webhook address to itself', async () => {
    const before = await notifications();
    const changed = await client.call('PATCH', 'me/notification-settings', { body: { evening_push: true } });
    expect(changed.status).toBe(200);
    expect(changed.body.data.notifications).toEqual({ ...before, evening_push: true });

    const set = await client.call('PATCH', 'me/notification-settings', {
      body: { home_assistant_webhook_url: 'https://ha.example.com/api/webhook/x' },
    });
    expect(set.body.data.notifications.home_assistant).toBe(true);
    expect(JSON.stringify(set.body)).not.toContain('ha.example.com');
    const removed = await client.call('PATCH', 'me/notification-settings', {
      body: { home_assistant_webhook_url: null },
    });
    expect(removed.body.data.notifications.home_assistant).toBe(false);
  });

  it.each([
    ['http://ha.example.com/x', '/home_assistant_webhook_url'],
    ['https://', '/home_assistant_webhook_url'],
    ['https://ha example.com', '/home_assistant_webhook_url'],
    [`https://${'a'.repeat(2100)}`, '/home_assistant_webhook_url'],
  ])('refuses the webhook %#, naming its field, and changes nothing', async (url, pointer) => {
    const before = await notifications();
    const res = await client.call('PATCH', 'me/notification-settings', {
      body: { home_assistant_webhook_url: url, briefing_push: !before.briefing_push },
    });
    expect(res.status).toBe(422);
    expect(pointers(res)).toEqual([pointer]);
    expect(await notifications()).toEqual(before);
  });
});

describe('linked sign-ins', () => {
  const link = async (provider: 'google' | 'microsoft', email: string) => {
    const ticketUrl = (
      await client.call('POST', 'me/desktop-oauth-ticket', { body: { intent: 'link', provider } })
    ).body.data.url as string;
    const ticket = new URL(ticketUrl).searchParams.get('ticket')!;
    const done = await fetch(`${standin.url}/desktop/oauth/${provider}/link`, {
      method: 'POST',
      redirect: 'manual',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ email, name: 'Alex', ticket }).toString(),
    });
    expect(done.status).toBeLessThan(400);
  };

  it('links through the browser and unlinks, but never the last way to sign in', async () => {
    await link('google', 'alex.google@example.com');
    const listed = await client.call('GET', 'me/linked-accounts');
    expect(listed.body.data).toEqual({
      accounts: [{ provider: 'google', email: 'alex.google@example.com' }],
      has_password: true,
    });

    // Without a password, the one linked provider is the only way in.
    const db = standin.state.getDb();
    standin.state.setDb({
      ...db,
      users: db.users.map((u) => (u.email === DEMO.email ? { ...u, password_hash: null } : u)),
    });
    const last = await client.call('DELETE', 'me/linked-accounts/google');
    expect(last.status).toBe(422);
    expect(pointers(last)).toEqual(['/provider']);

    await link('microsoft', 'alex@outlook.example');
    expect((await client.call('DELETE', 'me/linked-accounts/google')).status).toBe(200);
    expect((await client.call('GET', 'me/linked-accounts')).body.data.accounts).toEqual([
      { provider: 'microsoft', email: 'alex@outlook.example' },
    ]);
  });
});

describe('the private feed', () => {
  const feedPath = (webcalUrl: string) => {
    const url = new URL(webcalUrl.replace(/^webcal:/, 'http:'));
    expect(url.host).toBe(new URL(standin.url).host);
    return url.pathname;
  };

  it("serves the user's events as iCalendar text until the link is revoked", async () => {
    const made = await client.call('POST', 'me/calendar-feed');
    expect(made.status).toBe(201);
    expect(made.body.data.webcal_url).toMatch(/^webcal:\/\/127\.0\.0\.1:\d+\/feeds\/private\/[\w-]+\.ics$/);
    const path = feedPath(made.body.data.webcal_url);

    const feed = await client.call('GET', path, { token: null });
    expect(feed.status).toBe(200);
    expect(feed.headers.get('content-type')).toBe('text/calendar; charset=utf-8');
    const text = feed.body as string;
    expect(text.startsWith('BEGIN:VCALENDAR\r\nVERSION:2.0\r\n')).toBe(true);
    expect(text.endsWith('END:VCALENDAR\r\n')).toBe(true);
    const events = await client.call(
      'GET',
      `me/events?start=${encodeURIComponent(NOW)}&end=${encodeURIComponent('2025-03-19T15:00:00.000Z')}`,
    );
    const timed = (events.body.data as { title: string; all_day: boolean; starts_at: string }[]).find(
      (e) => !e.all_day,
    )!;
    const stamp = timed.starts_at.replace(/[-:]/g, '').replace(/\.\d{3}/, '');
    expect(text).toContain(`DTSTART:${stamp}\r\n`);
    expect(text.split('BEGIN:VEVENT').length).toBeGreaterThan(10);

    // A new link replaces the old one; revoking leaves no link that opens.
    const second = feedPath((await client.call('POST', 'me/calendar-feed')).body.data.webcal_url);
    expect((await client.call('GET', path, { token: null })).status).toBe(404);
    expect((await client.call('DELETE', 'me/calendar-feed')).status).toBe(200);
    expect((await client.call('GET', second, { token: null })).status).toBe(404);
  });

  it('keeps the link out of the request log', async () => {
    await client.control('DELETE', 'requests');
    const path = feedPath((await client.call('POST', 'me/calendar-feed')).body.data.webcal_url);
    expect((await client.call('GET', path, { token: null })).status).toBe(200);
    const token = /\/([^/]+)\.ics$/.exec(path)![1]!;
    const log = await client.control('GET', 'requests');
    expect(JSON.stringify(log.body.data)).not.toContain(token);
  });
});

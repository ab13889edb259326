// Booking links refused field by field, image uploads told by their bytes, rescheduling against free
// time, and the public pages at the addresses the links carry.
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

const googleId = async (): Promise<number> =>
  (await client.call('GET', 'me/calendar-accounts')).body.data.find(
    (a: { provider: string }) => a.provider === 'google',
  ).id;

describe('booking link fields', () => {
  it.each([
    ['a long title', { title: 'x'.repeat(121) }, ['/title']],
    ['a slug with a hyphen at the end', { slug: 'chat-' }, ['/slug']],
    ['a slug the user already has', { slug: '30-min' }, ['/slug']],
    ['481 minutes', { duration_minutes: 481 }, ['/duration_minutes']],
    ['a buffer of 500', { buffer_before_minutes: 500 }, ['/buffer_before_minutes']],
    ['an account of someone else', { calendar_account_id: 999 }, ['/calendar_account_id']],
    [
      'hours ending before they start, and overlapping hours',
      {
        availability: {
          mon: [{ from: '12:00', to: '09:00' }],
          tue: [
            { from: '09:00', to: '12:00' },
            { from: '11:00', to: '13:00' },
          ],
          wed: [{ from: '9:00', to: '10:00' }],
        },
      },
      ['/availability/mon/0/to', '/availability/tue', '/availability/wed/0/from'],
    ],
    [
      'a question without a label and a select with one choice',
      {
        questions: [
          { type: 'text', required: false },
          { label: 'Pick', type: 'select', options: ['A'] },
        ],
      },
      ['/questions/0/label', '/questions/1/options'],
    ],
  ])('refuses %s under its field', async (_name, change, expected) => {
    const res = await client.call('POST', 'me/booking-links', {
      body: {
        title: 'Chat',
        slug: 'chat',
        duration_minutes: 30,
        calendar_account_id: await googleId(),
        ...change,
      },
    });
    expect(res.status).toBe(422);
    expect(pointers(res)).toEqual(expected);
  });

  it('takes touching hours and a day ending at 24:00, and lists the new link with its address', async () => {
    const res = await client.call('POST', 'me/booking-links', {
      body: {
        title: 'Late chat',
        slug: 'late-chat',
        duration_minutes: 30,
        calendar_account_id: await googleId(),
        availability: {
          mon: [
            { from: '09:00', to: '12:00' },
            { from: '12:00', to: '24:00' },
          ],
        },
      },
    });
    expect(res.status).toBe(201);
    expect(res.body.data).toMatchObject({
      url: `${standin.url}/agenda/alex-rivera/late-chat`,
      bookable: true,
    });
    expect(res.body.data.availability.tue).toEqual([]);
  });
});

const png = Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex');
const jpeg = Buffer.from('ffd8ffe000104a464946', 'hex');
const webp = Buffer.concat([Buffer.from('RIFF'), Buffer.alloc(4), Buffer.from('WEBPVP8 ')]);
const gif = Buffer.from('GIF89a\x01\x00\x01\x00');

function upload(bytes: Buffer, name: string, type: string): FormData {
  const form = new FormData();
  form.append('image', new Blob([bytes], { type }), name);
  return form;
}

describe('image uploads', () => {
  it.each([
    ['me/avatar', 'avatar_url', png, 'image/png'],
    ['me/booking-profile/cover', 'cover_url', jpeg, 'image/jpeg'],
    ['me/booking-profile/logo', 'logo_url', webp, 'image/webp'],
  ])('%s keeps a real image and serves it with the type its bytes tell', async (path, key, bytes, type) => {
    // The declared type and name are not what counts.
    const res = await client.call('POST', path, { raw: upload(bytes, 'picture.bin', 'text/plain') });
    expect(res.status).toBe(200);
    const url: string = res.body.data[key];
    const served = await fetch(url);
    expect(served.headers.get('content-type')).toBe(type);
    expect(Buffer.from(await served.arrayBuffer())).toEqual(bytes);
  });

  it.each([
    ['a GIF named and declared as PNG', gif],
    ['text', Buffer.from('<svg xmlns="http://www.w3.org/2000/svg"/>')],
  ])('refuses %s under "image" and keeps the photo', async (_name, bytes) => {
    const before = (await client.call('GET', 'auth/me')).body.data?.avatar_url;
    const res = await client.call('POST', 'me/avatar', { raw: upload(bytes, 'photo.png', 'image/png') });
    expect(res.status).toBe(422);
    expect(pointers(res)).toEqual(['/image']);
    const after = (await client.call('GET', 'auth/me')).body.data?.avatar_url;
    expect(after).toBe(before);
  });
});

describe('rescheduling', () => {
  it('moves only into free time unless forced, and the event moves along', async () => {
    const upcoming = (await client.call('GET', 'me/bookings?scope=upcoming')).body.data;
    const booking = upcoming.find((b: { status: string }) => b.status !== 'cancelled');
    const other = upcoming.find(
      (b: { id: number; status: string }) => b.id !== booking.id && b.status !== 'cancelled',
    );
    const busy = await client.call('POST', `me/bookings/${booking.id}/reschedule`, {
      body: { starts_at: other.starts_at },
    });
    expect(pointers(busy)).toEqual(['/starts_at']);
    const forced = await client.call('POST', `me/bookings/${booking.id}/reschedule`, {
      body: { starts_at: other.starts_at, force: true },
    });
    expect(forced.body.data).toMatchObject({
      starts_at: other.starts_at,
      rescheduled_from: booking.starts_at,
    });

    const slots = (
      await client.call(
        'GET',
        'public/booking/links/alex-rivera/30-min/slots?from=2025-03-13&to=2025-03-20&tz=UTC',
        {
          token: null,
        },
      )
    ).body.data.slots;
    expect(slots.some((s: { starts_at: string }) => s.starts_at === other.starts_at)).toBe(false);
    // The hours are the owner's (Mexico City, 09:00-17:00): a visitor's zone moves only the days.
    expect(slots[0].starts_at).toBe('2025-03-13T15:00:00.000Z');
    const free = await client.call('POST', `me/bookings/${booking.id}/reschedule`, {
      body: { starts_at: slots[0].starts_at },
    });
    expect(free.status).toBe(200);
    const events = (await client.call('GET', 'me/events?start=2025-03-13T00:00:00Z&end=2025-03-14T00:00:00Z'))
      .body.data;
    const event = events.find((e: { id: number }) => e.id === booking.calendar_event_id);
    expect(event.starts_at).toBe(slots[0].starts_at);
  });
});

describe('public pages', () => {
  it('shows the owner page and a link page, escaped, and 404 for unknown addresses', async () => {
    await client.call('PATCH', 'me/booking-profile', { body: { display_name: '<b>Alex</b>' } });
    const page = await client.call('GET', '/agenda/alex-rivera', {
      token: null,
      headers: { Accept: 'text/html' },
    });
    expect(page.status).toBe(200);
    expect(page.headers.get('content-type')).toMatch(/^text\/html/);
    expect(page.body).toContain('&lt;b&gt;Alex&lt;/b&gt;');
    expect(page.body).toContain('href="/agenda/alex-rivera/30-min"');
    const link = await client.call('GET', '/agenda/alex-rivera/30-min', { token: null });
    expect(link.body).toContain('<h1>30 minute call</h1>');
    expect(link.body).toMatch(/<li>[^<]+<\/li>/);
    expect((await client.call('GET', '/agenda/alex-rivera/nope', { token: null })).status).toBe(404);
    expect((await client.call('GET', '/agenda/nobody', { token: null })).status).toBe(404);
  });
});

// The review, shared events and the home summary, computed from the stand-in's own data: the demo seed
// on a Wednesday in Mexico City, and events the tests add.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Standin } from '../src/server.ts';
import { Client, pointers, start } from './harness.ts';

let standin: Standin;
let client: Client;
let accounts: Record<string, number>;
beforeAll(async () => {
  ({ standin, client } = await start());
  await client.signIn();
  const list = (await client.call('GET', 'me/calendar-accounts')).body.data as {
    id: number;
    provider: string;
  }[];
  accounts = Object.fromEntries(list.map((a) => [a.provider, a.id]));
});
afterAll(() => standin.close());

interface Event {
  id: number;
  title: string;
  account: { id: number; provider: string };
}
interface Review {
  duplicates: { events: Event[]; keep_id: number }[];
  conflicts: { events: Event[]; overlap_minutes: number }[];
}

const week = 'start=2025-03-12T06:00:00.000Z&end=2025-03-19T06:00:00.000Z';
const review = async (range = week): Promise<Review> =>
  (await client.call('GET', `me/events/review?${range}`)).body.data;
const titles = (pairs: { events: Event[] }[]) => pairs.map((p) => p.events.map((e) => e.title));

async function add(provider: string, title: string, from: string, to: string, attendees: string[] = []) {
  const res = await client.call('POST', 'me/events', {
    body: {
      calendar_account_id: accounts[provider],
      all_day: false,
      title,
      timezone: 'UTC',
      starts_at: `2025-03-20T${from}:00.000Z`,
      ends_at: `2025-03-20T${to}:00.000Z`,
      attendees,
    },
  });
  expect(res.status).toBe(201);
  return res.body.data as Event;
}

describe('the review', () => {
  it('pairs the same meeting in two accounts by the grid rule, and the rest that overlap as conflicts', async () => {
    const google = await add('google', 'Launch prep', '16:00', '17:00');
    const outlook = await add('microsoft', 'RE: Launch  PREP', '16:03', '17:02');
    const again = await add('google', 'Launch prep', '16:00', '17:00'); // the same account twice: no pair
    const icloud = await add('icloud', 'Launch prep', '16:08', '17:08'); // 8 and 5+6 minutes off: no pair
    const found = await review('start=2025-03-20T00:00:00.000Z&end=2025-03-21T00:00:00.000Z');
    const ids = (pairs: { events: Event[] }[]) => pairs.map((p) => p.events.map((e) => e.id));
    expect(ids(found.duplicates)).toEqual([
      [google.id, outlook.id],
      [again.id, outlook.id],
    ]);
    const mine = new Set([google.id, outlook.id, again.id, icloud.id]);
    const among = found.conflicts.filter((c) => c.events.every((e) => mine.has(e.id)));
    expect(ids(among)).toEqual([
      [google.id, again.id],
      [google.id, icloud.id],
      [again.id, icloud.id],
      [outlook.id, icloud.id],
    ]);
  });

  it('lists the demo pair and clash, and a dismissed pair no longer', async () => {
    const found = await review();
    expect(titles(found.duplicates)).toEqual([
      ['Partner sync', 'Partner sync'],
      ['Dentist', 'Dentist'],
    ]);
    const clash = found.conflicts.find((c) => c.events[1]?.title === 'Hiring sync');
    expect(clash?.overlap_minutes).toBe(30);
    const dentist = found.duplicates[1]!;
    // the phone's copy is never the one proposed to keep
    expect(dentist.events.find((e) => e.id === dentist.keep_id)?.account.provider).toBe('icloud');
  });

  it('hides or deletes the copy by the provider rules, asking before it leaves guests behind', async () => {
    const merge = (id: number, body: object) => client.call('POST', `me/events/${id}/merge`, { body });
    const [dentist] = (await review()).duplicates.filter((d) => d.events[0]?.title === 'Dentist');
    const phone = dentist!.events.find((e) => e.account.provider === 'device')!;
    expect(
      pointers(await merge(phone.id, { keep_id: dentist!.keep_id, mode: 'delete', confirm: true })),
    ).toEqual(['/mode']);
    expect((await merge(phone.id, { keep_id: dentist!.keep_id, mode: 'hide' })).status).toBe(200);

    // hiding a copy the user organises, with guests, needs a confirmed request
    const mine = await add('google', 'Board prep', '18:00', '19:00', ['lee.chen@example.com']);
    const other = await add('microsoft', 'Board prep', '18:00', '19:00');
    expect(pointers(await merge(mine.id, { keep_id: other.id, mode: 'hide', confirm: false }))).toEqual([
      '/confirm',
    ]);
    expect((await merge(mine.id, { keep_id: other.id, mode: 'hide', confirm: true })).status).toBe(200);

    const left = titles(
      (await review('start=2025-03-12T06:00:00.000Z&end=2025-03-21T06:00:00.000Z')).duplicates,
    );
    expect(left).not.toContainEqual(['Dentist', 'Dentist']);
    expect(left).not.toContainEqual(['Board prep', 'Board prep']);
  });
});

describe('shared events', () => {
  it('tells the user their own event and one they are a guest of', async () => {
    const mine = await add('google', 'Open house', '20:00', '21:00');
    const shared = await client.call('POST', `me/events/${mine.id}/share`);
    const token = new URL(shared.body.data.share_url).pathname.split('/').pop()!;
    const own = (await client.call('GET', `me/shared-events/${token}`)).body.data;
    expect(own.own_event).toMatchObject({ id: mine.id, title: 'Open house' });
    const invited = (await client.call('GET', 'me/shared-events/demo-invited-event')).body.data;
    expect(invited).toMatchObject({
      title: 'Team dinner',
      organizer: 'Sam Ortiz',
      invited: true,
      own_event: null,
    });
  });
});

describe('the home summary', () => {
  it('adds up the demo Wednesday in Mexico City', async () => {
    const summary = (await client.call('GET', 'me/insights?tz=America/Mexico_City')).body.data;
    // 09:30 stand-up, the three meetings from 10:00 to 13:00 with a 5-minute gap, 16:00 one-to-one
    expect(summary.today).toEqual({
      events: 5,
      busy_minutes: 220,
      first_starts_at: '2025-03-12T15:30:00.000Z',
    });
    expect(summary.next_event).toMatchObject({ title: 'Daily stand-up' });
    // the longest stretch left between now (09:00) and 20:00
    expect(summary.longest_free_block).toEqual({
      starts_at: '2025-03-12T22:30:00.000Z',
      ends_at: '2025-03-13T02:00:00.000Z',
      minutes: 210,
    });
    const byAccount: { busy_minutes: number }[] = summary.week.by_account;
    expect(byAccount.map((a) => a.busy_minutes)).toEqual(
      [...byAccount.map((a) => a.busy_minutes)].sort((a, b) => b - a),
    );
    expect(summary.week.busy_minutes).toBeLessThanOrEqual(
      byAccount.reduce((sum, a) => sum + a.busy_minutes, 0),
    );
  });
});

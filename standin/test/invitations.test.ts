// Scheduling polls over HTTP: suggestions from free time, guests' votes through the control route, and
// confirming into the calendar, with the 422s a confirmation can meet.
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

interface Poll {
  id: number;
  state: string;
  status: string;
  options: { id: number; starts_at: string; ends_at: string; votes: number }[];
  suggested_option_id: number | null;
  calendar_event_id: number | null;
  responded_count: number;
}

async function suggestions(linkId: number): Promise<{ starts_at: string; ends_at: string }[]> {
  const query = `booking_link_id=${linkId}&from=2025-03-12&to=2025-03-25&tz=America/Mexico_City`;
  const res = await client.call('GET', `me/invitations/suggestions?${query}`);
  expect(res.status).toBe(200);
  return res.body.data.slots;
}

async function newPoll(guests: string[]): Promise<Poll> {
  const link = (await client.call('GET', 'me/booking-links')).body.data.find(
    (l: { bookable: boolean }) => l.bookable,
  );
  const slots = await suggestions(link.id);
  const res = await client.call('POST', 'me/invitations', {
    body: {
      booking_link_id: link.id,
      calendar_account_id: null,
      guests: guests.map((email) => ({ email })),
      message: null,
      options: [slots[0]!.starts_at, slots[1]!.starts_at],
      title: 'Kick-off',
    },
  });
  expect(res.status).toBe(201);
  expect(res.body.message).toBe(`Invitation sent to ${guests.length} guests.`);
  return res.body.data;
}

const vote = (poll: Poll, email: string, body: object) =>
  client.control('POST', `invitations/${poll.id}/votes`, { email, ...body });
const confirm = (poll: Poll, body: object) =>
  client.call('POST', `me/invitations/${poll.id}/confirm`, { body });

describe('polls', () => {
  it('suggests future times of the link that miss every event', async () => {
    const link = (await client.call('GET', 'me/booking-links')).body.data[0];
    const slots = await suggestions(link.id);
    expect(slots.length).toBeGreaterThan(1);
    const range = `start=2025-03-11T00:00:00Z&end=2025-03-27T00:00:00Z`;
    const events = (await client.call('GET', `me/events?${range}`)).body.data as {
      all_day: boolean;
      starts_at: string;
      ends_at: string;
    }[];
    for (const slot of slots) {
      expect(Date.parse(slot.starts_at)).toBeGreaterThan(Date.parse(NOW));
      const clash = events.filter(
        (e) => !e.all_day && e.starts_at < slot.ends_at && e.ends_at > slot.starts_at,
      );
      expect(clash).toEqual([]);
    }
  });

  it('takes votes, then asks before a time a guest cannot make and books the one that suits all', async () => {
    const poll = await newPoll(['ana@example.com', 'bo@example.com']);
    const [first, second] = poll.options;
    expect(poll).toMatchObject({ state: 'waiting', status: 'open', suggested_option_id: null });
    expect((await vote(poll, 'ana@example.com', { option_ids: [first!.id, second!.id] })).body.data).toEqual({
      state: 'waiting',
    });
    expect((await vote(poll, 'BO@example.com', { option_ids: [first!.id] })).body.data).toEqual({
      state: 'ready',
    });
    expect((await vote(poll, 'nobody@example.com', { option_ids: [] })).status).toBe(422);

    const ready: Poll = (await client.call('GET', `me/invitations/${poll.id}`)).body.data;
    expect(ready).toMatchObject({ state: 'ready', responded_count: 2, suggested_option_id: first!.id });
    expect(ready.options.map((o) => o.votes)).toEqual([2, 1]);

    const refused = await confirm(poll, { option_id: second!.id });
    expect(refused.status).toBe(422);
    expect(pointers(refused)).toEqual(['/option_id']);
    expect(refused.body.errors[0].detail).toBe('Not everyone can make this time: bo@example.com.');

    const booked = await confirm(poll, { option_id: first!.id });
    expect(booked.body.data).toMatchObject({
      state: 'scheduled',
      status: 'closed',
      confirmed_option_id: first!.id,
    });
    const range = `start=${first!.starts_at}&end=${first!.ends_at}`;
    const events = (await client.call('GET', `me/events?${range}`)).body.data as {
      id: number;
      title: string;
    }[];
    expect(events.find((e) => e.id === booked.body.data.calendar_event_id)?.title).toBe('Kick-off');

    expect(pointers(await confirm(poll, { option_id: first!.id, force: true }))).toEqual(['/option_id']);
    expect((await client.call('POST', `me/invitations/${poll.id}/cancel`)).status).toBe(422);
  });

  it('forces a time that a guest refused, but never one that has passed', async () => {
    const poll = await newPoll(['cy@example.com']);
    const [first, second] = poll.options;
    await vote(poll, 'cy@example.com', { none_work: true });
    expect((await confirm(poll, { option_id: first!.id })).status).toBe(422);

    await client.control('POST', 'clock', { now: second!.starts_at, frozen: true });
    try {
      const late = await confirm(poll, { option_id: first!.id, force: true });
      expect(late.status).toBe(422);
      expect(late.body.errors[0].detail).toBe('That time has passed.');
      // A refused confirmation leaves the poll open; cancelling closes it.
      const cancelled = await client.call('POST', `me/invitations/${poll.id}/cancel`);
      expect(cancelled.body.data).toMatchObject({ state: 'cancelled', status: 'closed' });
    } finally {
      await client.control('POST', 'clock', { now: NOW, frozen: true });
    }
  });
});

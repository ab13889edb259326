// Block rules hold their source's meetings as plain copies in the targets, kept in step with the
// meetings; free time honours the shortest slot, the buffers, the working hours and the weekdays.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Standin } from '../src/server.ts';
import { Client, start } from './harness.ts';

let standin: Standin;
let client: Client;
beforeAll(async () => {
  ({ standin, client } = await start());
  await client.signIn();
});
afterAll(() => standin.close());

interface ApiEvent {
  id: number;
  title: string;
  starts_at: string;
  ends_at: string;
  calendar_id: number;
  account: { id: number; provider: string };
  location: string | null;
  reminder_minutes: number[];
  share_url: string | null;
  block_source_id: number | null;
}

const day = 'start=2025-03-12T06:00:00.000Z&end=2025-03-13T06:00:00.000Z'; // Wednesday in Mexico City
const events = async (): Promise<ApiEvent[]> => (await client.call('GET', `me/events?${day}`)).body.data;
const hour = 3_600_000;
const shifted = (iso: string, ms: number) => new Date(Date.parse(iso) + ms).toISOString();

describe('calendar blocks', () => {
  it('keeps the link a block was shared by, and a copy made through it is a plain event', async () => {
    const block = (await events()).find((e) => e.title === 'Busy')!;
    const shared = await client.call('POST', `me/events/${block.id}/share`);
    const token = /\/e\/(.+)$/.exec(shared.body.data.share_url)![1]!;
    expect((await client.call('GET', `me/shared-events/${token}`)).status).toBe(200);
    const copied = await client.call('POST', `me/shared-events/${token}/copy`, {
      body: { calendar_account_id: block.account.id, timezone: 'America/Mexico_City' },
    });
    expect(copied.status).toBe(201);
    expect((await client.call('GET', `me/events/${copied.body.data.id}/details`)).status).toBe(200);
    expect((await events()).find((e) => e.id === block.id)?.share_url).toBe(shared.body.data.share_url);
    await client.call('DELETE', `me/events/${copied.body.data.id}`);
    await client.call('DELETE', `me/events/${block.id}/share`);
  });

  it('holds the meetings in the targets and follows them as they move, go and the rule switches off', async () => {
    const accounts = (await client.call('GET', 'me/calendar-blocks/calendars')).body.data;
    const microsoft = accounts.find((a: { provider: string }) => a.provider === 'microsoft');
    const icloud = accounts.find((a: { provider: string }) => a.provider === 'icloud');
    const family = icloud.calendars.find((c: { name: string }) => c.name === 'Family');
    const created = await client.call('POST', 'me/calendar-blocks', {
      body: {
        active: true,
        copy_title: false,
        include_all_day: false,
        include_free: false,
        include_tentative: true,
        private: true,
        source_account_id: microsoft.id,
        source_calendar_id: microsoft.calendars[0].id,
        source_calendar_name: 'Calendar',
        targets: [{ account_id: icloud.id, calendar_id: family.id, calendar_name: 'Family' }],
        title: 'Held',
      },
    });
    expect(created.status).toBe(201);
    const call = (await events()).find((e) => e.title === 'Customer call')!;
    const held = (at: string) =>
      events().then((all) => all.filter((e) => e.title === 'Held' && e.starts_at === at));
    const later = shifted(call.starts_at, hour);
    const [block] = await held(call.starts_at);
    expect(block).toMatchObject({
      ends_at: call.ends_at,
      account: { id: icloud.id },
      calendar_id: family.id,
      location: null,
      reminder_minutes: [],
    });

    const moved = await client.call('PATCH', `me/events/${call.id}`, {
      body: { starts_at: later, ends_at: shifted(call.ends_at, hour) },
    });
    expect(moved.status).toBe(200);
    expect(await held(call.starts_at)).toEqual([]);
    expect(await held(later)).toMatchObject([{ id: block!.id, ends_at: shifted(call.ends_at, hour) }]);

    const rule = `me/calendar-blocks/${created.body.data.id}`;
    await client.call('PATCH', rule, { body: { active: false } });
    expect((await events()).filter((e) => e.title === 'Held')).toEqual([]);
    await client.call('PATCH', rule, { body: { active: true } });
    expect(await held(later)).toHaveLength(1);
    await client.call('DELETE', `me/events/${call.id}`);
    expect(await held(later)).toEqual([]);
  });

  it("leaves the blocks out of the review and the day's summary", async () => {
    const all = await events();
    const standUp = all.find((e) => e.title === 'Daily stand-up')!;
    // The demo's own rule holds the team calendar's stand-up in the work calendar.
    const blocks = all.filter((e) => e.title === 'Busy' && e.starts_at === standUp.starts_at);
    expect(blocks).toHaveLength(1);
    // The block names the very occurrence it holds; the meeting itself names none.
    expect(blocks[0]!.block_source_id).toBe(standUp.id);
    expect(standUp.block_source_id).toBeNull();
    const review = (await client.call('GET', `me/events/review?${day}`)).body.data;
    const titles = JSON.stringify(review);
    expect(titles).not.toContain('"Busy"');
    const insights = (await client.call('GET', 'me/insights?tz=America/Mexico_City')).body.data;
    expect(insights.today.events).toBe(all.filter((e) => !['Busy', 'Held'].includes(e.title)).length);
  });
});

describe('availability', () => {
  const free = async (query: string): Promise<[number, number][]> => {
    const res = await client.call('GET', `me/availability?${day}&tz=America/Mexico_City&${query}`);
    expect(res.status).toBe(200);
    return res.body.data.slots.map((s: { starts_at: string; ends_at: string }) => [
      Date.parse(s.starts_at),
      Date.parse(s.ends_at),
    ]);
  };

  it('keeps to the shortest slot, the buffers and the working hours', async () => {
    const busy = (await events()).map((e): [number, number] => [
      Date.parse(e.starts_at),
      Date.parse(e.ends_at),
    ]);
    const nine = Date.parse('2025-03-12T15:00:00.000Z');
    const six = Date.parse('2025-03-13T00:00:00.000Z');
    const slots = await free(
      'min_minutes=60&buffer_before=15&buffer_after=15&working_hours=1&weekdays_only=1&work_from=09:00&work_to=18:00',
    );
    expect(slots.length).toBeGreaterThan(0);
    for (const [s, e] of slots) {
      expect(e - s).toBeGreaterThanOrEqual(hour);
      expect(s >= nine && e <= six).toBe(true);
      expect(busy.some(([bs, be]) => bs - 15 * 60_000 < e && be + 15 * 60_000 > s)).toBe(false);
    }
    const anyHour = await free(
      'min_minutes=30&buffer_before=0&buffer_after=0&working_hours=0&weekdays_only=0',
    );
    expect(anyHour.at(-1)![1]).toBe(Date.parse('2025-03-13T06:00:00.000Z'));
  });

  it('counts a meeting the user declined as free, in free time and in booking slots', async () => {
    const lee = (await events()).find((e) => e.title === 'One-to-one with Lee')!;
    const [start, end] = [Date.parse(lee.starts_at), Date.parse(lee.ends_at)];
    const inFree = async () =>
      (await free('min_minutes=15&working_hours=0&weekdays_only=0')).some(([s, e]) => s <= start && e >= end);
    const inSlots = async () =>
      (
        await client.call(
          'GET',
          'public/booking/links/alex-rivera/30-min/slots?from=2025-03-12&to=2025-03-12&tz=America/Mexico_City',
        )
      ).body.data.slots.some((slot: { starts_at: string }) => Date.parse(slot.starts_at) === start);
    expect([await inFree(), await inSlots()]).toEqual([false, false]);
    const declined = await client.call('POST', `me/events/${lee.id}/response`, {
      body: { response: 'declined', scope: 'this' },
    });
    expect(declined.status).toBe(200);
    expect([await inFree(), await inSlots()]).toEqual([true, true]);
    await client.call('POST', `me/events/${lee.id}/response`, {
      body: { response: 'accepted', scope: 'this' },
    });
  });

  it('gives nothing on a weekend with weekdays only, and the whole day without', async () => {
    const saturday = 'start=2025-03-15T06:00:00.000Z&end=2025-03-16T06:00:00.000Z&tz=America/Mexico_City';
    const ask = (flags: string) => client.call('GET', `me/availability?${saturday}&min_minutes=30&${flags}`);
    expect((await ask('working_hours=1&weekdays_only=1')).body.data.slots).toEqual([]);
    expect((await ask('working_hours=0&weekdays_only=0')).body.data.slots.length).toBeGreaterThan(0);
  });
});

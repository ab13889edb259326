// The real-time server over real WebSocket on loopback: the connection hand-shake, the channel grant and
// its signature, refused subscriptions, pings, and what the service publishes when a user's data changes.
import { createHmac } from 'node:crypto';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import type { Standin } from '../src/server.ts';
import { Client, DEMO, start } from './harness.ts';

const KEY = 'tembriolocalkey00001';
const SECRET = 'a-secret-only-this-test-knows';
const NOTIFICATION = 'Illuminate\\Notifications\\Events\\BroadcastNotificationCreated';

interface Frame {
  event: string;
  channel?: string;
  data?: unknown;
}

/** A protocol client that keeps every frame it receives, with `data` texts parsed. */
class Socket {
  readonly frames: Frame[] = [];
  closed: { code: number } | null = null;
  private waiters: (() => void)[] = [];

  private constructor(readonly ws: WebSocket) {
    ws.on('message', (raw) => {
      const frame = JSON.parse(raw.toString()) as Frame;
      if (typeof frame.data === 'string') frame.data = JSON.parse(frame.data);
      this.frames.push(frame);
      this.wake();
    });
    ws.on('close', (code) => {
      this.closed = { code };
      this.wake();
    });
  }

  static open(standin: Standin, path = `/app/${KEY}?protocol=7&client=js&version=8.6.0`): Socket {
    return new Socket(new WebSocket(`ws://127.0.0.1:${standin.port}${path}`));
  }

  /** The first frame (after `from`) with this event name. */
  async next(event: string, from = 0, timeoutMs = 3000): Promise<Frame> {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const found = this.frames.slice(from).find((f) => f.event === event);
      if (found) return found;
      if (Date.now() > deadline) throw new Error(`no ${event}; got ${JSON.stringify(this.frames)}`);
      await new Promise<void>((resolve) => {
        this.waiters.push(resolve);
        setTimeout(resolve, 50);
      });
    }
  }

  async socketId(): Promise<string> {
    return ((await this.next('pusher:connection_established')).data as { socket_id: string }).socket_id;
  }

  send(event: string, data: unknown): void {
    this.ws.send(JSON.stringify({ event, data }));
  }

  /** Frames after a round trip to the server: whatever it published before the pong has arrived. */
  async settled(): Promise<Frame[]> {
    const from = this.frames.length;
    this.send('pusher:ping', {});
    await this.next('pusher:pong', from);
    return this.frames.slice(from).filter((f) => f.event !== 'pusher:pong');
  }

  private wake(): void {
    for (const w of this.waiters.splice(0)) w();
  }
}

let standin: Standin;
let owner: Client; // the session whose socket listens
let other: Client; // another device of the same user
let userId: number;
const sockets: Socket[] = [];

const grant = (client: Client, socketId: string, channel: string, token?: string | null) =>
  client.call('POST', '/api/broadcasting/auth', {
    raw: new URLSearchParams({ socket_id: socketId, channel_name: channel }).toString(),
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    ...(token !== undefined ? { token } : {}),
  });

/** A socket subscribed to the user's channel with the grant of `client`'s session. */
async function listening(client: Client): Promise<Socket> {
  const socket = Socket.open(standin);
  sockets.push(socket);
  const id = await socket.socketId();
  const channel = `private-users.${userId}`;
  const answer = await grant(client, id, channel);
  expect(answer.status).toBe(200);
  socket.send('pusher:subscribe', { channel, auth: answer.body.auth });
  await socket.next('pusher_internal:subscription_succeeded');
  return socket;
}

beforeAll(async () => {
  ({ standin, client: owner } = await start({ realtime: { key: KEY, secret: SECRET } }));
  await owner.signIn();
  other = new Client(standin);
  await other.signIn();
  userId = (await owner.call('GET', 'auth/me')).body.data.id;
});
afterAll(async () => {
  for (const s of sockets) s.ws.terminate();
  await standin.close();
});

describe('connection', () => {
  it('hands out a socket id and the activity timeout, and answers pings', async () => {
    const socket = Socket.open(standin);
    sockets.push(socket);
    const established = await socket.next('pusher:connection_established');
    expect(established.data).toEqual({
      socket_id: expect.stringMatching(/^\d+\.\d+$/),
      activity_timeout: 120,
    });
    socket.send('pusher:ping', {});
    await socket.next('pusher:pong');
  });

  it.each([
    ['an unknown application key', `/app/nokey?protocol=7`, 4001],
    ['another protocol version', `/app/${KEY}?protocol=6`, 4007],
  ])('refuses %s with the protocol close code', async (_name, path, code) => {
    const socket = Socket.open(standin, path);
    const error = await socket.next('pusher:error');
    expect((error.data as { code: number }).code).toBe(code);
    await expect.poll(() => socket.closed?.code).toBe(code);
  });

  it('takes upgrades on its own address only', async () => {
    const ws = new WebSocket(`ws://127.0.0.1:${standin.port}/app/${KEY}?protocol=7`, {
      headers: { Host: 'rebound.example:80' },
    });
    const outcome = await new Promise<string>((resolve) => {
      ws.on('open', () => resolve('open'));
      ws.on('error', () => resolve('refused'));
    });
    expect(outcome).toBe('refused');
  });
});

describe('channel authorisation', () => {
  it('signs "<socket id>:<channel>" with the secret for the user\'s own channel', async () => {
    const socket = Socket.open(standin);
    sockets.push(socket);
    const id = await socket.socketId();
    const channel = `private-users.${userId}`;
    const answer = await grant(owner, id, channel);
    const signature = createHmac('sha256', SECRET).update(`${id}:${channel}`).digest('hex');
    expect(answer).toMatchObject({ status: 200, body: { auth: `${KEY}:${signature}` } });
  });

  it.each([
    ["another user's channel", (id: string) => [id, `private-users.${userId + 1000}`], undefined, 403],
    ['a channel of another kind', (id: string) => [id, 'private-calendar.1'], undefined, 403],
    ['a socket that is not connected', () => ['123.456', `private-users.${userId}`], undefined, 422],
    ['a malformed socket id', () => ['x:y', `private-users.${userId}`], undefined, 422],
    ['no token', (id: string) => [id, `private-users.${userId}`], null, 401],
  ] as const)('refuses %s', async (_name, args, token, status) => {
    const socket = Socket.open(standin);
    sockets.push(socket);
    const [id, channel] = args(await socket.socketId());
    expect((await grant(owner, id!, channel!, token)).status).toBe(status);
  });

  it('refuses a JSON body: the grant is asked for as a form', async () => {
    const socket = Socket.open(standin);
    sockets.push(socket);
    const answer = await owner.call('POST', '/api/broadcasting/auth', {
      body: { socket_id: await socket.socketId(), channel_name: `private-users.${userId}` },
    });
    expect(answer.status).toBe(415);
  });

  it('subscribes only with a signature made for this socket', async () => {
    const first = Socket.open(standin);
    const second = Socket.open(standin);
    sockets.push(first, second);
    const channel = `private-users.${userId}`;
    const firstGrant = (await grant(owner, await first.socketId(), channel)).body.auth as string;
    await second.socketId();

    second.send('pusher:subscribe', { channel, auth: firstGrant });
    expect((await second.next('pusher:error')).data).toMatchObject({ code: 4009 });
    const from = second.frames.length;
    second.send('pusher:subscribe', { channel: 'public-news' });
    expect((await second.next('pusher:error', from)).data).toMatchObject({ code: 4009 });

    first.send('pusher:subscribe', { channel, auth: firstGrant });
    expect(await first.next('pusher_internal:subscription_succeeded')).toMatchObject({ channel });
    expect((await owner.control('GET', 'realtime')).body.data.channels[channel]).toBeGreaterThanOrEqual(1);
  });
});

describe('ended sessions', () => {
  it("closes the sockets of a session that signs out or that another device's password change ended", async () => {
    const session = new Client(standin);
    await session.signIn();
    const signedOut = await listening(session);
    const stays = await listening(owner);
    expect((await session.call('POST', 'auth/logout')).status).toBe(200);
    await expect.poll(() => signedOut.closed?.code).toBe(4009);

    await session.signIn();
    const ended = await listening(session);
    const password = { password: 'changed-pass-1', password_confirmation: 'changed-pass-1' };
    const change = (from: string, to: string) =>
      owner.call('PUT', 'me/password', {
        body: { password: to, password_confirmation: to, current_password: from },
      });
    expect((await change(DEMO.password, password.password)).status).toBe(200);
    await expect.poll(() => ended.closed?.code).toBe(4009);
    expect(await stays.settled()).toEqual([]);
    expect(stays.closed).toBeNull();
    expect((await change(password.password, DEMO.password)).status).toBe(200);
    await other.signIn();
  });
});

describe('broadcasts', () => {
  // A one-off event of the user's own on a writable account.
  const firstEvent = async (client: Client) =>
    (
      await client.call('GET', 'me/events?start=2025-03-10T00:00:00Z&end=2025-03-20T00:00:00Z')
    ).body.data.find(
      (e: EventView) =>
        e.is_organizer && !e.recurring && !['device', 'ics'].includes(e.account?.provider ?? 'device'),
    ) as EventView;

  it('tells the other windows of an event changed, added or removed elsewhere, not the window that did it', async () => {
    const listener = await listening(owner);
    const actor = await listening(other);
    const event = await firstEvent(other);

    expect(
      (await other.call('PATCH', `me/events/${event.id}`, { body: { title: 'Moved by phone' } })).status,
    ).toBe(200);
    const changed = await listener.next(NOTIFICATION);
    expect(changed).toMatchObject({
      channel: `private-users.${userId}`,
      data: { type: 'event.changed', title: 'Moved by phone', body: 'Changed on another device.' },
    });
    expect(await actor.settled()).toEqual([]);

    const from = listener.frames.length;
    expect((await other.call('DELETE', `me/events/${event.id}`)).status).toBe(200);
    expect((await listener.next(NOTIFICATION, from)).data).toMatchObject({
      body: 'Removed on another device.',
    });
  });

  it('announces nothing for a refused change', async () => {
    const listener = await listening(owner);
    const event = await firstEvent(other);
    const answer = await other.call('PATCH', `me/events/${event.id}`, { body: { title: 'x'.repeat(300) } });
    expect(answer.status).toBe(422);
    expect(await listener.settled()).toEqual([]);
  });

  it('only refreshes when the user turned change notices off', async () => {
    const listener = await listening(owner);
    await owner.call('PATCH', 'me/notification-settings', { body: { change_push: false } });
    const event = await firstEvent(other);
    await other.call('PATCH', `me/events/${event.id}`, { body: { title: 'Quietly moved' } });
    expect(await listener.next('calendar.synced')).toMatchObject({ data: {} });
    expect(listener.frames.some((f) => f.event === NOTIFICATION)).toBe(false);
    await owner.call('PATCH', 'me/notification-settings', { body: { change_push: true } });
  });

  it("announces a sync to every window and a guest's vote to the poll's owner", async () => {
    const listener = await listening(owner);
    const accounts = (await owner.call('GET', 'me/calendar-accounts')).body.data as { id: number }[];
    expect((await owner.call('POST', `me/calendar-accounts/${accounts[0]!.id}/sync`)).status).toBe(202);
    await listener.next('calendar.synced');

    const poll = ((await owner.call('GET', 'me/invitations')).body.data as Invitation[]).find(
      (i) => i.state === 'waiting',
    )!;
    const guest = poll.guests.find((g) => g.responded_at === null)!;
    const vote = await owner.control('POST', `invitations/${poll.id}/votes`, {
      email: guest.email,
      option_ids: [poll.options[0]!.id],
    });
    expect(vote.status).toBe(200);
    expect((await listener.next('invitation.updated')).data).toEqual({
      invitation_id: poll.id,
      reason: 'voted',
      guest_name: guest.name,
      title: poll.title,
      state: vote.body.data.state,
    });
  });

  it('broadcasts any event through the control route, and nothing after an unsubscribe', async () => {
    const listener = await listening(owner);
    const channel = `private-users.${userId}`;
    const sent = await owner.control('POST', 'broadcast', { channel, event: 'custom.thing', data: { a: 1 } });
    expect(sent.body.data.reached).toBeGreaterThanOrEqual(1);
    expect(await listener.next('custom.thing')).toMatchObject({ channel, data: { a: 1 } });

    listener.send('pusher:unsubscribe', { channel });
    await listener.settled();
    await owner.control('POST', 'broadcast', { channel, event: 'custom.after' });
    expect(await listener.settled()).toEqual([]);
    expect((await owner.control('POST', 'broadcast', { event: 'x' })).status).toBe(422);
  });
});

interface Invitation {
  id: number;
  title: string;
  state: string;
  options: { id: number }[];
  guests: { name: string; email: string; responded_at: string | null }[];
}

interface EventView {
  id: number;
  title: string;
  is_organizer: boolean;
  recurring: boolean;
  account: { provider: string } | null;
}

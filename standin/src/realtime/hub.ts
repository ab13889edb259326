// The real-time server: the channel protocol (version 7) over WebSocket at "/app/<key>" on the stand-in's
// own port. A socket learns its id, may subscribe to a private user channel with the signature the
// authorisation route handed out for that socket, answers pings, and receives what the service publishes.
import { randomBytes, randomInt } from 'node:crypto';
import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import { WebSocketServer, type RawData, type WebSocket } from 'ws';
import { channelAuth, validChannelAuth } from './signature.ts';

export interface RealtimeSettings {
  /** The public application key clients connect with. */
  key: string;
  /** Signs channel grants; never leaves the service. */
  secret: string;
}

/** The public key the web app's local build connects with. */
export const LOCAL_APP_KEY = 'tembriolocalkey00001';

/**
 * The settings, with the local build's key and a secret new at every start when none is given: this process
 * alone both signs grants and checks them.
 */
export function realtimeSettings(given: Partial<RealtimeSettings> = {}): RealtimeSettings {
  return {
    key: given.key || LOCAL_APP_KEY,
    secret: given.secret || randomBytes(32).toString('hex'),
  };
}

const PROTOCOL = '7';
/** Seconds of silence after which a client is expected to ping. */
const ACTIVITY_TIMEOUT = 120;
const MAX_MESSAGE_BYTES = 10 * 1024;
const CHANNEL_PATTERN = /^private-users\.\d{1,15}$/;
export const SOCKET_ID_PATTERN = /^\d{1,10}\.\d{1,10}$/;

// Close codes of the protocol: 4001 names an unknown application, 4007 an unsupported protocol; both tell
// the client not to retry.
const UNKNOWN_APP = 4001;
const UNSUPPORTED_PROTOCOL = 4007;
const UNAUTHORIZED = 4009;

interface Connection {
  id: string;
  socket: WebSocket;
  /** Channels the authorisation route granted this socket, with the session that asked. */
  grants: Map<string, string>;
  /** Subscribed channels, with the session that authorised each (null: signed without the route). */
  channels: Map<string, string | null>;
}

export interface PublishOptions {
  /** Leaves out the sockets of this session (a token digest): the window that made a change knows it. */
  exceptSession?: string;
}

type Frame = { event: string; data?: unknown; channel?: string };

function parseFrame(raw: RawData): Frame | null {
  try {
    const frame: unknown = JSON.parse(raw.toString());
    return frame !== null && typeof frame === 'object' && typeof (frame as Frame).event === 'string'
      ? (frame as Frame)
      : null;
  } catch {
    return null;
  }
}

function channelOf(data: unknown): string | null {
  const channel = (data as { channel?: unknown } | null)?.channel;
  return typeof channel === 'string' ? channel : null;
}

export class RealtimeHub {
  private readonly connections = new Map<string, Connection>();
  private readonly server = new WebSocketServer({ noServer: true, maxPayload: MAX_MESSAGE_BYTES });

  constructor(
    private readonly settings: RealtimeSettings,
    private readonly log: (line: string) => void,
  ) {}

  /** Whether an upgrade to this path is the real-time server's. */
  static handles(path: string): boolean {
    return path.startsWith('/app/');
  }

  /** The application key an upgrade's path names; null when it cannot be decoded. */
  static keyOf(url: URL): string | null {
    try {
      return decodeURIComponent(url.pathname.slice('/app/'.length));
    } catch {
      return null;
    }
  }

  /** Takes over an HTTP upgrade of "/app/<key>?protocol=7…". */
  upgrade(req: IncomingMessage, socket: Duplex, head: Buffer, key: string, url: URL): void {
    this.server.handleUpgrade(req, socket, head, (ws) => {
      // Before anything else: an error on a socket without a listener would end the process.
      ws.on('error', () => ws.terminate());
      if (key !== this.settings.key) return this.refuse(ws, UNKNOWN_APP, 'Application does not exist');
      if (url.searchParams.get('protocol') !== PROTOCOL)
        return this.refuse(ws, UNSUPPORTED_PROTOCOL, 'Unsupported protocol version');
      this.open(ws);
    });
  }

  /** The signature of a grant for a connected socket; null when no socket has that id. */
  authorise(socketId: string, channel: string, session: string): string | null {
    const connection = this.connections.get(socketId);
    if (!connection) return null;
    connection.grants.set(channel, session);
    return channelAuth(this.settings.key, this.settings.secret, socketId, channel);
  }

  /** Sends an event to every socket subscribed to the channel; answers how many it reached. */
  publish(channel: string, event: string, data: unknown, options: PublishOptions = {}): number {
    const frame = JSON.stringify({ event, channel, data: JSON.stringify(data) });
    let reached = 0;
    for (const connection of this.connections.values()) {
      if (!connection.channels.has(channel)) continue;
      if (options.exceptSession && connection.channels.get(channel) === options.exceptSession) continue;
      connection.socket.send(frame);
      reached += 1;
    }
    return reached;
  }

  /**
   * Closes the sockets that any of these sessions (token digests) authorised: a session that ended must
   * not keep receiving the user's data. The close code tells the client not to come back on its own.
   */
  endSessions(sessions: readonly string[]): void {
    if (!sessions.length) return;
    const ended = new Set(sessions);
    for (const connection of this.connections.values()) {
      const by = [...connection.channels.values(), ...connection.grants.values()];
      if (by.some((session) => session !== null && ended.has(session)))
        connection.socket.close(UNAUTHORIZED, 'Session ended');
    }
  }

  /** Subscribed sockets per channel. */
  subscriptions(): Record<string, number> {
    const counts: Record<string, number> = {};
    for (const connection of this.connections.values())
      for (const channel of connection.channels.keys()) counts[channel] = (counts[channel] ?? 0) + 1;
    return counts;
  }

  close(): void {
    for (const connection of this.connections.values()) connection.socket.terminate();
    this.connections.clear();
    this.server.close();
  }

  private open(socket: WebSocket): void {
    let id: string;
    do id = `${randomInt(1, 1e9)}.${randomInt(1, 1e9)}`;
    while (this.connections.has(id));
    const connection: Connection = { id, socket, grants: new Map(), channels: new Map() };
    this.connections.set(id, connection);
    socket.on('message', (raw) => this.receive(connection, raw));
    socket.on('close', () => this.connections.delete(id));
    this.send(socket, 'pusher:connection_established', {
      socket_id: id,
      activity_timeout: ACTIVITY_TIMEOUT,
    });
  }

  private receive(connection: Connection, raw: RawData): void {
    const frame = parseFrame(raw);
    if (!frame) return this.error(connection.socket, null, 'Messages are JSON objects with an event');
    switch (frame.event) {
      case 'pusher:ping':
        return this.send(connection.socket, 'pusher:pong', {});
      case 'pusher:pong':
        return;
      case 'pusher:subscribe':
        return this.subscribe(connection, frame.data);
      case 'pusher:unsubscribe': {
        const channel = channelOf(frame.data);
        if (channel) connection.channels.delete(channel);
        return;
      }
      default:
        // Client events and anything else: the service publishes, clients only listen.
        return this.error(connection.socket, null, `Unsupported event ${frame.event.slice(0, 60)}`);
    }
  }

  private subscribe(connection: Connection, data: unknown): void {
    const channel = channelOf(data);
    const auth = (data as { auth?: unknown } | null)?.auth;
    const { key, secret } = this.settings;
    if (
      !channel ||
      !CHANNEL_PATTERN.test(channel) ||
      !validChannelAuth(key, secret, connection.id, channel, auth)
    )
      return this.error(connection.socket, UNAUTHORIZED, 'Connection is unauthorized');
    connection.channels.set(channel, connection.grants.get(channel) ?? null);
    connection.grants.delete(channel);
    connection.socket.send(
      JSON.stringify({ event: 'pusher_internal:subscription_succeeded', channel, data: '{}' }),
    );
    this.log(`[realtime] ${connection.id} subscribed to ${channel}`);
  }

  private send(socket: WebSocket, event: string, data: unknown): void {
    socket.send(JSON.stringify({ event, data: JSON.stringify(data) }));
  }

  private error(socket: WebSocket, code: number | null, message: string): void {
    socket.send(JSON.stringify({ event: 'pusher:error', data: { code, message } }));
  }

  private refuse(socket: WebSocket, code: number, message: string): void {
    this.error(socket, code, message);
    socket.close(code, message);
  }
}

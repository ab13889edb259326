// Upgrades that must not stop the stand-in: an undecodable key, a refused socket's bad frame, a foreign page.
import { connect } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Standin } from '../src/server.ts';
import { Client, start } from './harness.ts';

const KEY = 'tembriolocalkey00001';
let standin: Standin;
let client: Client;
beforeAll(async () => {
  ({ standin, client } = await start({ realtime: { key: KEY } }));
});
afterAll(() => standin.close());

/** Sends the raw bytes (HOST standing for the stand-in's address) on a new connection and answers what came back before it closed (or 1 s passed). */
function exchange(bytes: Buffer | string): Promise<string> {
  return new Promise((resolve) => {
    const host = Buffer.from(`127.0.0.1:${standin.port}`);
    const raw = Buffer.from(bytes);
    const at = raw.indexOf('HOST');
    const sent = Buffer.concat([raw.subarray(0, at), host, raw.subarray(at + 4)]);
    const socket = connect(standin.port, '127.0.0.1', () => socket.write(sent));
    let answer = '';
    const finish = () => {
      socket.destroy();
      resolve(answer);
    };
    socket.on('data', (chunk) => (answer += chunk.toString('latin1')));
    socket.on('close', finish);
    socket.on('error', finish);
    setTimeout(finish, 1000);
  });
}

const handshake = (path: string, extra = '') =>
  `GET ${path} HTTP/1.1\r\nHost: HOST\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
  `Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n${extra}\r\n`;

// An unmasked client frame breaks the protocol: the socket reports an error.
const badFrame = Buffer.from([0x81, 0x05, 0x68, 0x65, 0x6c, 0x6c, 0x6f]);

describe('upgrades', () => {
  it.each<[string, Buffer | string, string]>([
    ['an undecodable key', handshake('/app/%E0?protocol=7'), 'HTTP/1.1 400'],
    [
      'an unknown key followed by a malformed frame',
      Buffer.concat([Buffer.from(handshake('/app/nokey?protocol=7')), badFrame]),
      'HTTP/1.1 101',
    ],
    [
      'a known key followed by a malformed frame',
      Buffer.concat([Buffer.from(handshake(`/app/${KEY}?protocol=7`)), badFrame]),
      'HTTP/1.1 101',
    ],
    [
      'a page of another site',
      handshake(`/app/${KEY}?protocol=7`, 'Origin: https://evil.example\r\n'),
      'HTTP/1.1 403',
    ],
    ['the app itself', handshake(`/app/${KEY}?protocol=7`, 'Origin: app://localhost\r\n'), 'HTTP/1.1 101'],
  ])('answers %s and keeps serving', async (_name, bytes, status) => {
    expect((await exchange(bytes)).startsWith(status)).toBe(true);
    expect((await client.call('GET', 'me/nothing-here')).status).toBe(404);
  });
});

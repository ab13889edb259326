// Writes a reply to the response: JSON envelopes, or raw bytes that must not be sniffed.
import type { ServerResponse } from 'node:http';
import type { Reply } from './reply.ts';

export function send(res: ServerResponse, reply: Reply, extraHeaders: Record<string, string>): void {
  const headers: Record<string, string> = { 'Cache-Control': 'no-store', ...extraHeaders, ...reply.headers };
  let payload: Buffer | string | undefined;
  if (reply.raw) {
    headers['Content-Type'] = reply.raw.contentType;
    headers['X-Content-Type-Options'] = 'nosniff';
    payload = reply.raw.bytes;
  } else if (reply.body !== undefined && reply.status !== 204) {
    headers['Content-Type'] = 'application/json; charset=utf-8';
    payload = JSON.stringify(reply.body);
  }
  res.writeHead(reply.status, headers);
  res.end(payload);
}

// Reads a request's body as its route expects it: JSON, a form, multipart parts or nothing. A body is
// read only when it is sent as what the route takes: a page on any site can post text/plain without
// asking first, so a JSON route that read such a body would let that page change data.
import type { IncomingMessage } from 'node:http';
import type { Lang } from '../i18n.ts';
import { isRecord } from '../validate.ts';
import type { BodyKind } from './context.ts';
import { boundaryOf, parseMultipart, type Part } from './multipart.ts';
import { failure, type Issue, type Reply } from './reply.ts';

export const JSON_LIMIT = 1024 * 1024;
const MULTIPART_LIMIT = 6 * 1024 * 1024;

const mediaTypes: Partial<Record<BodyKind, { pattern: RegExp; name: string }>> = {
  json: { pattern: /^application\/json\s*(;|$)/i, name: 'application/json' },
  form: {
    pattern: /^application\/x-www-form-urlencoded\s*(;|$)/i,
    name: 'application/x-www-form-urlencoded',
  },
};

export interface ReadResult {
  json: unknown;
  parts: Part[] | null;
  error?: Reply;
}

/** The answer to a body over the limit; the connection is closed so the rest of it is never taken. */
export function tooLarge(lang: Lang): Reply {
  return { ...failure(413, lang, [{ pointer: null, key: 'tooLarge' }]), headers: { Connection: 'close' } };
}

export async function readRequest(req: IncomingMessage, kind: BodyKind, lang: Lang): Promise<ReadResult> {
  const type = req.headers['content-type'] ?? '';
  const expected = mediaTypes[kind];
  if (expected && (type ? !expected.pattern.test(type) : declaresBody(req))) {
    drain(req);
    return {
      json: null,
      parts: null,
      error: failure(415, lang, [{ pointer: null, key: 'mediaType', params: { type: expected.name } }]),
    };
  }
  const limit = kind === 'multipart' ? MULTIPART_LIMIT : JSON_LIMIT;
  const raw = await readBody(req, limit);
  if (raw === null) return { json: null, parts: null, error: tooLarge(lang) };
  const bad = (issue: Issue): ReadResult => ({ json: null, parts: null, error: failure(422, lang, [issue]) });
  if (kind === 'multipart') {
    const boundary = /^multipart\/form-data/i.test(type) ? boundaryOf(type) : null;
    const parts = boundary ? parseMultipart(raw, boundary) : null;
    return parts ? { json: null, parts } : bad({ pointer: '/image', key: 'image' });
  }
  if (kind === 'none' || raw.length === 0) return { json: {}, parts: null };
  if (kind === 'form')
    return { json: Object.fromEntries(new URLSearchParams(raw.toString('utf8'))), parts: null };
  let json: unknown;
  try {
    json = JSON.parse(raw.toString('utf8'));
  } catch {
    return bad({ pointer: '', key: 'malformed' });
  }
  return isRecord(json) ? { json, parts: null } : bad({ pointer: '', key: 'object' });
}

function declaresBody(req: IncomingMessage): boolean {
  return req.headers['transfer-encoding'] !== undefined || Number(req.headers['content-length'] ?? 0) > 0;
}

/**
 * The whole body, or null as soon as its declared or counted size passes the limit; what is over is
 * never read into memory.
 */
export function readBody(req: IncomingMessage, limit: number): Promise<Buffer | null> {
  if (Number(req.headers['content-length'] ?? 0) > limit) return Promise.resolve(null);
  return new Promise((resolve) => {
    const chunks: Buffer[] = [];
    let size = 0;
    const onData = (chunk: Buffer): void => {
      size += chunk.length;
      if (size <= limit) return void chunks.push(chunk);
      req.off('data', onData);
      req.pause();
      resolve(null);
    };
    req.on('data', onData);
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', () => resolve(null));
  });
}

/** Lets a body nobody reads flow away, so the connection stays usable. */
export function drain(req: IncomingMessage): void {
  req.resume();
}

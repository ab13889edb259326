// Reads a request's body as its route expects it: JSON, a form, multipart parts or nothing.
import type { IncomingMessage } from 'node:http';
import type { Lang } from '../i18n.ts';
import { isRecord } from '../validate.ts';
import type { BodyKind } from './context.ts';
import { boundaryOf, parseMultipart, type Part } from './multipart.ts';
import { failure, type Issue, type Reply } from './reply.ts';

export const JSON_LIMIT = 1024 * 1024;
const MULTIPART_LIMIT = 6 * 1024 * 1024;

export interface ReadResult {
  json: unknown;
  parts: Part[] | null;
  error?: Reply;
}

export async function readRequest(req: IncomingMessage, kind: BodyKind, lang: Lang): Promise<ReadResult> {
  const type = req.headers['content-type'] ?? '';
  const limit = kind === 'multipart' ? MULTIPART_LIMIT : JSON_LIMIT;
  const raw = await readBody(req, limit);
  if (raw === null)
    return { json: null, parts: null, error: failure(413, lang, [{ pointer: null, key: 'tooLarge' }]) };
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

/** The whole body, or null when it is over the limit (the rest is discarded). */
export function readBody(req: IncomingMessage, limit: number): Promise<Buffer | null> {
  return new Promise((resolve) => {
    const chunks: Buffer[] = [];
    let size = 0;
    let over = false;
    req.on('data', (chunk: Buffer) => {
      size += chunk.length;
      if (size > limit) over = true;
      else chunks.push(chunk);
    });
    req.on('end', () => resolve(over ? null : Buffer.concat(chunks)));
    req.on('error', () => resolve(null));
  });
}

/** Lets a body nobody reads flow away, so the connection stays usable. */
export function drain(req: IncomingMessage): void {
  req.resume();
}

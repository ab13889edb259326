// The log of answered requests that tests read back. It never holds a secret: values named like one
// (passwords, codes, tickets, tokens) are masked in the path, the query string and the body alike.
import { isRecord } from '../validate.ts';

export interface RequestLogEntry {
  at: string;
  method: string;
  path: string;
  query: Record<string, string>;
  status: number;
  body: unknown;
}

/** What the pipeline knows of an answered request; the log keeps only its masked form. */
export interface AnsweredRequest {
  at: string;
  method: string;
  path: string;
  /** The route's path parameters, by name, when one matched. */
  params: Record<string, string>;
  query: URLSearchParams;
  status: number;
  body: unknown;
}

const KEPT = 1000;
const MASK = '[redacted]';
// Addresses count too: a webhook's or a feed's address is often its only key.
const secretKey = /password|secret|token|code|ticket|authorization|url/i;

function redact(value: unknown, depth = 0): unknown {
  if (depth > 8) return '[deep]';
  if (Array.isArray(value)) return value.slice(0, 50).map((v) => redact(v, depth + 1));
  if (!isRecord(value)) return value;
  const out: Record<string, unknown> = {};
  for (const [k, v] of Object.entries(value)) out[k] = secretKey.test(k) ? MASK : redact(v, depth + 1);
  return out;
}

function maskedPath(path: string, params: Record<string, string>): string {
  const secrets = new Set(
    Object.entries(params)
      .filter(([name]) => secretKey.test(name))
      .map(([, value]) => value),
  );
  if (!secrets.size) return path;
  return path
    .split('/')
    .map((segment) => {
      let decoded = segment;
      try {
        decoded = decodeURIComponent(segment);
      } catch {
        /* compared as sent */
      }
      return secrets.has(decoded) ? MASK : segment;
    })
    .join('/');
}

export class RequestLog {
  private readonly entries: RequestLogEntry[] = [];

  record(request: AnsweredRequest): void {
    const query: Record<string, string> = {};
    for (const [k, v] of request.query) query[k] = secretKey.test(k) ? MASK : v;
    this.entries.push({
      at: request.at,
      method: request.method,
      path: maskedPath(request.path, request.params),
      query,
      status: request.status,
      body: redact(request.body),
    });
    if (this.entries.length > KEPT) this.entries.shift();
  }

  list(): readonly RequestLogEntry[] {
    return this.entries;
  }

  clear(): void {
    this.entries.length = 0;
  }
}

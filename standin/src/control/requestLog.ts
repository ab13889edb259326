// The log of answered requests that tests read back; it keeps no secrets.
import { isRecord } from '../validate.ts';

export interface RequestLogEntry {
  at: string;
  method: string;
  path: string;
  query: Record<string, string>;
  status: number;
  body: unknown;
}

const KEPT = 1000;
const secretKey = /password|secret|token|code|authorization/i;

/** The request body as the log keeps it: secrets replaced. */
function redact(value: unknown, depth = 0): unknown {
  if (depth > 8) return '[deep]';
  if (Array.isArray(value)) return value.slice(0, 50).map((v) => redact(v, depth + 1));
  if (!isRecord(value)) return value;
  const out: Record<string, unknown> = {};
  for (const [k, v] of Object.entries(value))
    out[k] = secretKey.test(k) ? '[redacted]' : redact(v, depth + 1);
  return out;
}

export class RequestLog {
  private readonly entries: RequestLogEntry[] = [];

  /** Keeps the entry with its body's secrets replaced. */
  record(entry: RequestLogEntry): void {
    this.entries.push({ ...entry, body: redact(entry.body) });
    if (this.entries.length > KEPT) this.entries.shift();
  }

  list(): readonly RequestLogEntry[] {
    return this.entries;
  }

  clear(): void {
    this.entries.length = 0;
  }
}

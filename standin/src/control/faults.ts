// Injected failures: a test names a path (and method) and the next requests to it get that answer.
import type { Reply } from '../http/reply.ts';

export interface Fault {
  method?: string;
  /** The path below /api/v1/ ("me/events") or a whole path ("/api/v1/me/events"). */
  path: string;
  status?: number;
  /** "non-json" for an HTML body, else a JSON body to send. */
  body?: unknown;
  delay_ms?: number;
  /** How many requests it hits; every request when absent. */
  times?: number;
}

const API_PREFIX = '/api/v1/';

/** A fault from a control request's body, or the text of what is wrong with it. */
export function readFault(body: Record<string, unknown>): Fault | string {
  if (typeof body.path !== 'string' || !body.path) return 'path is required';
  const fault: Fault = { path: body.path.replace(/^\/api\/v1\//, '') };
  if (body.method !== undefined) {
    if (typeof body.method !== 'string') return 'method must be a text';
    fault.method = body.method.toUpperCase();
  }
  if (body.status !== undefined) {
    if (
      typeof body.status !== 'number' ||
      !Number.isInteger(body.status) ||
      body.status < 200 ||
      body.status > 599
    )
      return 'status must be an HTTP status';
    fault.status = body.status;
  }
  if (body.body !== undefined) fault.body = body.body;
  if (body.delay_ms !== undefined) {
    if (typeof body.delay_ms !== 'number' || body.delay_ms < 0 || body.delay_ms > 30_000)
      return 'delay_ms: 0 to 30000';
    fault.delay_ms = body.delay_ms;
  }
  if (body.times !== undefined) {
    if (typeof body.times !== 'number' || !Number.isInteger(body.times) || body.times < 1)
      return 'times must be >= 1';
    fault.times = body.times;
  }
  if (fault.status === undefined && fault.body === undefined && fault.delay_ms === undefined)
    return 'give status, body or delay_ms';
  return fault;
}

/** The first fault for the request, counted down (and dropped when used up). */
export function takeFault(faults: Fault[], method: string, path: string): Fault | null {
  const rel = path.startsWith(API_PREFIX) ? path.slice(API_PREFIX.length) : path;
  const index = faults.findIndex(
    (f) => (f.method === undefined || f.method === method) && (f.path === rel || f.path === path),
  );
  if (index < 0) return null;
  const fault = faults[index]!;
  if (fault.times !== undefined) {
    fault.times -= 1;
    if (fault.times <= 0) faults.splice(index, 1);
  }
  return fault;
}

/** Whether the fault replaces the answer (a delay alone lets the request run). */
export function answersInstead(fault: Fault | null): fault is Fault {
  return fault !== null && (fault.status !== undefined || fault.body !== undefined);
}

export function faultReply(fault: Fault): Reply {
  const status = fault.status ?? 200;
  if (fault.body === 'non-json')
    return {
      status,
      raw: { contentType: 'text/html; charset=utf-8', bytes: '<html><body>Bad gateway</body></html>' },
    };
  if (fault.body !== undefined) return { status, body: fault.body };
  return status >= 400
    ? { status, body: { errors: [{ title: `Injected failure ${status}` }] } }
    : { status, body: { data: null } };
}

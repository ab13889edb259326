// The stand-in service: one HTTP server on 127.0.0.1 answering the API under /api/v1/, the browser
// sign-in pages, uploaded images and the test-only control routes.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { CodeBook } from './auth/codes.ts';
import { OAuthBook } from './auth/oauth.ts';
import { digest } from './auth/secrets.ts';
import { handleControl, type ControlState, type Fault } from './control.ts';
import type { AuthedCtx, BodyKind, Ctx, Route, RouteTable, Services } from './http/context.ts';
import { allowedOrigin, corsHeaders } from './http/cors.ts';
import { boundaryOf, parseMultipart, type Part } from './http/multipart.ts';
import { ApiError, failure, type Issue, type Reply } from './http/reply.ts';
import { Router } from './http/router.ts';
import { langOf, t } from './i18n.ts';
import { registerRoutes } from './routes/index.ts';
import { seedDemo, type SeedOptions } from './seed/demo.ts';
import { emptyDb, type Db } from './store/model.ts';
import { loadSnapshot, saveSnapshot } from './store/snapshot.ts';
import { BodyReader, isRecord } from './validate.ts';

const JSON_LIMIT = 1024 * 1024;
const MULTIPART_LIMIT = 6 * 1024 * 1024;
const API_PREFIX = '/api/v1/';

export interface StandinOptions {
  port?: number;
  /** Where the JSON snapshot lives; none keeps everything in memory. */
  snapshotPath?: string | null;
  /** Seed the demo account when there is no snapshot to load (default true). */
  seed?: boolean;
  seedOptions?: Partial<SeedOptions>;
  /** Test-only control routes under /__control/ (default true). */
  control?: boolean;
  siteUrl?: string;
  log?: (line: string) => void;
}

export interface Standin {
  url: string;
  port: number;
  state: ControlState;
  close(): Promise<void>;
}

export interface RequestLogEntry {
  at: string;
  method: string;
  path: string;
  query: Record<string, string>;
  status: number;
  body: unknown;
}

const secretKey = /password|secret|token|code|authorization/i;

/** The request body as the log keeps it: secrets replaced. */
export function redact(value: unknown, depth = 0): unknown {
  if (depth > 8) return '[deep]';
  if (Array.isArray(value)) return value.slice(0, 50).map((v) => redact(v, depth + 1));
  if (!isRecord(value)) return value;
  const out: Record<string, unknown> = {};
  for (const [k, v] of Object.entries(value))
    out[k] = secretKey.test(k) ? '[redacted]' : redact(v, depth + 1);
  return out;
}

export async function startStandin(options: StandinOptions = {}): Promise<Standin> {
  const log = options.log ?? ((line: string) => console.log(line));
  let clockOffset = 0;
  let frozenAt: number | null = null;
  const now = (): number => frozenAt ?? Date.now() + clockOffset;
  let base = '';
  const services: Services = {
    codes: new CodeBook(now, log),
    oauth: new OAuthBook(now),
    now,
    log,
    baseUrl: () => base,
    siteUrl: () => options.siteUrl ?? base,
  };

  const seedOptions = (extra: Partial<SeedOptions> = {}): SeedOptions => ({
    seed: 1,
    now: now(),
    timeZone: Intl.DateTimeFormat().resolvedOptions().timeZone,
    demoPassword: process.env.STANDIN_DEMO_PASSWORD ?? 'tembrio-demo',
    ...options.seedOptions,
    ...extra,
  });

  let db: Db = emptyDb();
  const snapshotPath = options.snapshotPath ?? null;
  const loaded = snapshotPath ? loadSnapshot(snapshotPath) : { kind: 'missing' as const };
  if (loaded.kind === 'loaded') db = loaded.db;
  else {
    if (loaded.kind === 'unreadable') log(`snapshot could not be read; kept as ${loaded.keptAs}`);
    if (options.seed !== false) db = seedDemo(seedOptions());
  }
  const persist = (): void => {
    if (snapshotPath) saveSnapshot(snapshotPath, db);
  };

  const state: ControlState = {
    getDb: () => db,
    setDb: (next) => {
      db = next;
      persist();
    },
    seed: (extra) => seedDemo(seedOptions(extra)),
    faults: [],
    requests: [],
    services,
    setClock: (at, frozen) => {
      frozenAt = frozen ? at : null;
      clockOffset = at === null ? 0 : at - Date.now();
    },
  };

  const router = new Router<Route>();
  const pages = new Router<Route>();
  const table: RouteTable = {
    get: (p, h, b = 'none') => router.add('GET', p, { auth: true, body: b, handle: h }),
    post: (p, h, b = 'json') => router.add('POST', p, { auth: true, body: b, handle: h }),
    put: (p, h, b = 'json') => router.add('PUT', p, { auth: true, body: b, handle: h }),
    patch: (p, h, b = 'json') => router.add('PATCH', p, { auth: true, body: b, handle: h }),
    delete: (p, h, b = 'json') => router.add('DELETE', p, { auth: true, body: b, handle: h }),
    open: (m, p, h, b = 'json') => router.add(m, p, { auth: false, body: b, handle: h }),
    page: (m, p, h, b = 'none') => pages.add(m, p, { auth: false, body: b, handle: h }),
  };
  registerRoutes(table);

  const server = createServer((req, res) => {
    handle(req, res).catch((error: unknown) => {
      log(`internal error: ${error instanceof Error ? (error.stack ?? error.message) : String(error)}`);
      if (!res.headersSent) send(res, { status: 500, body: { errors: [{ title: 'Server error' }] } }, {});
      else res.destroy();
    });
  });
  server.headersTimeout = 20_000;
  server.requestTimeout = 60_000;

  async function handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const origin = allowedOrigin(req.headers.origin);
    const method = (req.method ?? 'GET').toUpperCase();
    const lang = langOf(req.headers['accept-language']);
    if (method === 'OPTIONS') {
      drain(req);
      send(res, { status: 204 }, corsHeaders(origin, true));
      return;
    }
    const cors = corsHeaders(origin, false);
    let url: URL;
    try {
      url = new URL(req.url ?? '/', 'http://127.0.0.1');
    } catch {
      drain(req);
      send(res, failure(400, lang, [{ pointer: null, key: 'notFound' }]), cors);
      return;
    }
    const path = url.pathname;

    if (path.startsWith('/__control/')) {
      if (options.control === false) {
        drain(req);
        send(res, failure(404, lang, [{ pointer: null, key: 'notFound' }]), cors);
        return;
      }
      const raw = await readBody(req, JSON_LIMIT);
      send(res, handleControl(state, method, path.slice('/__control/'.length), url.searchParams, raw), cors);
      return;
    }

    let loggedBody: unknown = null;
    let reply: Reply;
    const fault = takeFault(state.faults, method, path);
    if (fault?.delay_ms) await new Promise((r) => setTimeout(r, Math.min(fault.delay_ms ?? 0, 30_000)));

    if (fault && (fault.status !== undefined || fault.body !== undefined)) {
      drain(req);
      reply = faultReply(fault);
    } else {
      const api = path.startsWith(API_PREFIX);
      const { match, methods } = (api ? router : pages).find(
        method,
        api ? path.slice(API_PREFIX.length) : path,
      );
      if (!match) {
        drain(req);
        reply = methods.length
          ? {
              ...failure(405, lang, [{ pointer: null, key: 'methodNotAllowed' }]),
              headers: { Allow: methods.join(', ') },
            }
          : failure(404, lang, [{ pointer: null, key: 'notFound' }]);
      } else {
        const read = await readRequest(req, match.route.body, lang);
        loggedBody = redact(read.json);
        reply = read.error ?? run(match.route, match.params, url.searchParams, req, read, lang);
      }
    }
    state.requests.push({
      at: new Date(now()).toISOString(),
      method,
      path,
      query: Object.fromEntries(url.searchParams),
      status: reply.status,
      body: loggedBody,
    });
    if (state.requests.length > 1000) state.requests.shift();
    send(res, reply, cors);
  }

  function run(
    route: Route,
    params: Record<string, string>,
    query: URLSearchParams,
    req: IncomingMessage,
    read: { json: unknown; parts: Part[] | null },
    lang: ReturnType<typeof langOf>,
  ): Reply {
    const writes = req.method !== 'GET' && req.method !== 'HEAD';
    const draft = writes ? structuredClone(db) : db;
    const hooks: (() => void)[] = [];
    const ctx: Ctx = {
      db: draft,
      params,
      query,
      body: new BodyReader(read.json),
      parts: read.parts,
      headers: req.headers,
      lang,
      services,
      now: now(),
      afterCommit: (fn) => hooks.push(fn),
    };
    let reply: Reply;
    try {
      if (route.auth) {
        const authed = authenticate(ctx, req.headers.authorization);
        if (!authed) return unauthenticated(lang);
        reply = route.handle(authed);
      } else reply = route.handle(ctx);
    } catch (error) {
      if (error instanceof ApiError)
        return { ...failure(error.status, lang, error.issues), headers: error.headers };
      throw error;
    }
    if (writes && reply.status < 400) {
      db = draft;
      for (const fn of hooks) fn();
      persist();
    }
    return reply;
  }

  await new Promise<void>((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port ?? 0, '127.0.0.1', () => resolve());
  });
  const port = (server.address() as AddressInfo).port;
  base = `http://127.0.0.1:${port}`;
  return {
    url: base,
    port,
    state,
    close: () =>
      new Promise<void>((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}

function authenticate(ctx: Ctx, header: string | undefined): AuthedCtx | null {
  const m = /^Bearer\s+([A-Za-z0-9_-]{20,200})$/.exec(header ?? '');
  if (!m) return null;
  const hash = digest(m[1]!);
  const record = ctx.db.tokens.find((tk) => tk.hash === hash);
  const user = record && ctx.db.users.find((u) => u.id === record.user_id);
  return user ? { ...ctx, user, tokenHash: hash } : null;
}

function unauthenticated(lang: ReturnType<typeof langOf>): Reply {
  return {
    status: 401,
    body: { errors: [{ title: 'Not signed in', detail: t(lang, 'unauthenticated') }] },
    headers: { 'WWW-Authenticate': 'Bearer' },
  };
}

function takeFault(faults: Fault[], method: string, path: string): Fault | null {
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

function faultReply(fault: Fault): Reply {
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

interface ReadResult {
  json: unknown;
  parts: Part[] | null;
  error?: Reply;
}

async function readRequest(
  req: IncomingMessage,
  kind: BodyKind,
  lang: ReturnType<typeof langOf>,
): Promise<ReadResult> {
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
function readBody(req: IncomingMessage, limit: number): Promise<Buffer | null> {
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

function drain(req: IncomingMessage): void {
  req.resume();
}

function send(res: ServerResponse, reply: Reply, cors: Record<string, string>): void {
  const headers: Record<string, string> = { 'Cache-Control': 'no-store', ...cors, ...reply.headers };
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

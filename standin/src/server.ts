// The stand-in service: one HTTP server on 127.0.0.1 answering the API under /api/v1/, the browser
// sign-in pages, uploaded images and the test-only control routes. This file is the request pipeline;
// faults, the request log, bodies, tokens and commits have their own modules.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { Attempts, type AttemptLimit } from './auth/attempts.ts';
import { CodeBook } from './auth/codes.ts';
import { OAuthBook } from './auth/oauth.ts';
import { answersInstead, faultReply, takeFault } from './control/faults.ts';
import { RequestLog } from './control/requestLog.ts';
import { holdBlockedTime } from './domain/blocks.ts';
import { handleControl, type ControlState } from './control/routes.ts';
import { drain, readRequest, type ReadResult } from './http/body.ts';
import { authenticate, unauthenticated } from './http/bearer.ts';
import type { Ctx, Route, RouteTable, Services } from './http/context.ts';
import { allowedOrigin, APP_ORIGIN, corsHeaders } from './http/cors.ts';
import { ownFormOrigin, ownHost } from './http/admission.ts';
import { ApiError, failure, type Reply } from './http/reply.ts';
import { Router } from './http/router.ts';
import { send } from './http/send.ts';
import { langOf, type Lang } from './i18n.ts';
import { RealtimeHub, realtimeSettings, type RealtimeSettings } from './realtime/hub.ts';
import { registerDownloadRoutes, registerRoutes, type UpdateOffer } from './routes/index.ts';
import { demoPassword } from './seed/demoAccount.ts';
import { seedDemo, type SeedOptions } from './seed/demo.ts';
import { emptyDb } from './store/model.ts';
import { Store } from './store/store.ts';
import { BodyReader } from './validate.ts';

const API_PREFIX = '/api/v1/';

export interface StandinOptions {
  port?: number;
  /** Where the JSON snapshot lives; none keeps everything in memory. */
  snapshotPath?: string | null;
  /** Seed the demo account when there is no snapshot to load (default true). */
  seed?: boolean;
  seedOptions?: Partial<SeedOptions>;
  /** Test-only control routes under /__control/ (default true; `npm start` leaves them off). */
  control?: boolean;
  /** Browser origins besides the app's own that may read answers (the browser tests' page server). */
  origins?: readonly string[];
  /** Failed sign-ins and code checks allowed per account or address in a time window. */
  attemptLimit?: AttemptLimit;
  siteUrl?: string;
  /** The real-time server's application key and signing secret (the local build's key, a fresh secret). */
  realtime?: Partial<RealtimeSettings>;
  log?: (line: string) => void;
  /** A signed package the site's update feed offers; none by default. */
  update?: UpdateOffer | null;
}

export interface Standin {
  url: string;
  port: number;
  state: ControlState;
  /** Lets pages of that origin read answers too. */
  allowOrigin(origin: string): void;
  close(): Promise<void>;
}

export async function startStandin(options: StandinOptions = {}): Promise<Standin> {
  const log = options.log ?? ((line: string) => console.log(line));
  let clockOffset = 0;
  let frozenAt: number | null = null;
  const now = (): number => frozenAt ?? Date.now() + clockOffset;
  let base = '';
  const realtime = new RealtimeHub(realtimeSettings(options.realtime), log);
  const services: Services = {
    codes: new CodeBook(now, log),
    attempts: new Attempts(now, options.attemptLimit),
    oauth: new OAuthBook(now),
    now,
    log,
    baseUrl: () => base,
    siteUrl: () => options.siteUrl ?? base,
    realtime,
  };

  const seedOptions = (extra: Partial<SeedOptions> = {}): SeedOptions => ({
    seed: 1,
    now: now(),
    timeZone: Intl.DateTimeFormat().resolvedOptions().timeZone,
    demoPassword: demoPassword(),
    ...options.seedOptions,
    ...extra,
  });

  const store = Store.open(
    options.snapshotPath ?? null,
    () => (options.seed === false ? emptyDb() : seedDemo(seedOptions())),
    log,
  );
  const requestLog = new RequestLog();
  const state: ControlState = {
    getDb: () => store.current,
    setDb: (next) => store.replace(next),
    seed: (extra) => seedDemo(seedOptions(extra)),
    faults: [],
    requests: requestLog,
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
    pageWithToken: (m, p, h, b = 'none') => pages.add(m, p, { auth: true, body: b, handle: h }),
  };
  registerRoutes(table);
  registerDownloadRoutes(table, options.update ?? null);

  const origins = new Set([APP_ORIGIN, ...(options.origins ?? [])]);
  const siteHost = options.siteUrl ? new URL(options.siteUrl).host.toLowerCase() : null;
  let port = 0;

  const server = createServer((req, res) => {
    handle(req, res).catch((error: unknown) => {
      log(`internal error: ${error instanceof Error ? (error.stack ?? error.message) : String(error)}`);
      if (!res.headersSent) send(res, { status: 500, body: { errors: [{ title: 'Server error' }] } }, {});
      else res.destroy();
    });
  });
  server.on('upgrade', (req, socket, head) => {
    let url: URL | null = null;
    try {
      url = new URL(req.url ?? '/', 'http://127.0.0.1');
    } catch {
      /* refused below */
    }
    if (!url || !ownHost(req.headers.host, port, siteHost) || !RealtimeHub.handles(url.pathname)) {
      socket.end('HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
      return;
    }
    realtime.upgrade(req, socket, head, url);
  });
  server.headersTimeout = 20_000;
  server.requestTimeout = 60_000;

  async function handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const method = (req.method ?? 'GET').toUpperCase();
    const lang = langOf(req.headers['accept-language']);
    if (!ownHost(req.headers.host, port, siteHost)) {
      drain(req);
      send(res, failure(421, lang, [{ pointer: null, key: 'foreignHost' }]), {});
      return;
    }
    const origin = allowedOrigin(req.headers.origin, origins);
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
      const read = await readRequest(req, 'json', lang);
      const reply =
        read.error ??
        handleControl(
          state,
          method,
          path.slice('/__control/'.length),
          url.searchParams,
          read.json as Record<string, unknown>,
        );
      send(res, reply, cors);
      return;
    }

    let body: unknown = null;
    let params: Record<string, string> = {};
    let reply: Reply;
    const fault = takeFault(state.faults, method, path);
    if (fault?.delay_ms) await new Promise((r) => setTimeout(r, Math.min(fault.delay_ms ?? 0, 30_000)));

    if (answersInstead(fault)) {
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
      } else if (
        // A bearer token is no ambient credential, so only the token-free forms need their own origin.
        match.route.body === 'form' &&
        !match.route.auth &&
        !ownFormOrigin(req.headers.origin, req.headers.host!)
      ) {
        drain(req);
        reply = failure(403, lang, [{ pointer: null, key: 'foreignOrigin' }]);
      } else {
        params = match.params;
        const read = await readRequest(req, match.route.body, lang);
        body = read.json;
        reply = read.error ?? run(match.route, match.params, url.searchParams, req, read, lang);
      }
    }
    requestLog.record({
      at: new Date(now()).toISOString(),
      method,
      path,
      params,
      query: url.searchParams,
      status: reply.status,
      body,
    });
    send(res, reply, cors);
  }

  function run(
    route: Route,
    params: Record<string, string>,
    query: URLSearchParams,
    req: IncomingMessage,
    read: ReadResult,
    lang: Lang,
  ): Reply {
    const writes = req.method !== 'GET' && req.method !== 'HEAD';
    const tx = store.begin(writes);
    const ctx: Ctx = {
      db: tx.db,
      params,
      query,
      body: new BodyReader(read.json),
      parts: read.parts,
      headers: req.headers,
      lang,
      services,
      now: now(),
      afterCommit: tx.afterCommit,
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
    if (reply.status < 400) {
      // Blocks follow every change to their meetings and rules, whichever request made it.
      if (writes) holdBlockedTime(tx.db);
      tx.commit();
    }
    return reply;
  }

  await new Promise<void>((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port ?? 0, '127.0.0.1', () => resolve());
  });
  port = (server.address() as AddressInfo).port;
  base = `http://127.0.0.1:${port}`;
  return {
    url: base,
    port,
    state,
    allowOrigin: (origin) => void origins.add(origin),
    close: () =>
      new Promise<void>((resolve) => {
        realtime.close();
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}

// The stand-in service: one HTTP server on 127.0.0.1 answering the API under /api/v1/, the browser
// sign-in pages, uploaded images, the real-time server and the test-only control routes. This file puts
// the parts together; the request pipeline is `pipeline.ts`, the routes are the table in `routes/index.ts`.
import { createServer, type IncomingMessage, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { Duplex } from 'node:stream';
import { Attempts, SignInGuard, type AttemptLimit } from './auth/attempts.ts';
import { CodeBook } from './auth/codes.ts';
import { OAuthBook } from './auth/oauth.ts';
import { ServiceClock } from './clock.ts';
import { RequestLog } from './control/requestLog.ts';
import type { ControlState } from './control/routes.ts';
import type { Services } from './http/context.ts';
import { allowedOrigin, APP_ORIGIN } from './http/cors.ts';
import { ownHost } from './http/admission.ts';
import { Pipeline } from './pipeline.ts';
import { RealtimeHub, realtimeSettings, type RealtimeSettings } from './realtime/hub.ts';
import { routes } from './routes/index.ts';
import { demoPassword } from './seed/demoAccount.ts';
import { seedDemo, type SeedOptions } from './seed/demo.ts';
import { emptyDb } from './store/model.ts';
import { Store } from './store/store.ts';
import { BlobStore } from './store/blobs.ts';

/** Pictures a user may upload in an hour: enough to try a few, not to keep the disk busy. */
const UPLOAD_LIMIT = { failures: 20, windowMs: 60 * 60_000 };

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
  const clock = new ServiceClock();
  let base = '';
  let port = 0;
  const services = makeServices(options, clock, log, () => base);
  const seed = (extra: Partial<SeedOptions> = {}) => seedDemo(seedOptions(options, clock, extra));
  const store = Store.open(
    options.snapshotPath ?? null,
    () => (options.seed === false ? emptyDb() : seed()),
    log,
    services.blobs,
  );
  const state = controlState(store, services, clock, seed);
  const origins = new Set([APP_ORIGIN, ...(options.origins ?? [])]);
  const siteHost = options.siteUrl ? new URL(options.siteUrl).host.toLowerCase() : null;
  const pipeline = new Pipeline({
    routes,
    store,
    state,
    services,
    origins,
    control: options.control !== false,
    siteHost,
    port: () => port,
  });

  const server = createServer(pipeline.listener);
  server.on('upgrade', (req: IncomingMessage, socket: Duplex, head: Buffer) =>
    upgrade(services.realtime, origins, req, socket, head, ownHost(req.headers.host, port, siteHost)),
  );
  server.headersTimeout = 20_000;
  server.requestTimeout = 60_000;
  port = await listen(server, options.port ?? 0);
  base = `http://127.0.0.1:${port}`;
  return {
    url: base,
    port,
    state,
    allowOrigin: (origin) => void origins.add(origin),
    close: () =>
      new Promise<void>((resolve) => {
        services.realtime.close();
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}

function makeServices(
  options: StandinOptions,
  clock: ServiceClock,
  log: (line: string) => void,
  baseUrl: () => string,
): Services {
  const now = clock.now;
  return {
    codes: new CodeBook(now, log),
    attempts: new SignInGuard(now, options.attemptLimit),
    oauth: new OAuthBook(now),
    now,
    log,
    baseUrl,
    siteUrl: () => options.siteUrl ?? baseUrl(),
    realtime: new RealtimeHub(realtimeSettings(options.realtime), log),
    blobs: new BlobStore(options.snapshotPath ? `${options.snapshotPath}.media` : null),
    uploads: new Attempts(now, UPLOAD_LIMIT),
  };
}

function seedOptions(options: StandinOptions, clock: ServiceClock, extra: Partial<SeedOptions>): SeedOptions {
  return {
    seed: 1,
    now: clock.now(),
    timeZone: Intl.DateTimeFormat().resolvedOptions().timeZone,
    demoPassword: demoPassword(),
    ...options.seedOptions,
    ...extra,
  };
}

function controlState(
  store: Store,
  services: Services,
  clock: ServiceClock,
  seed: ControlState['seed'],
): ControlState {
  return {
    getDb: () => store.current,
    setDb: (next) => store.replace(next),
    seed,
    faults: [],
    requests: new RequestLog(),
    services,
    setClock: (at, frozen) => clock.set(at, frozen),
  };
}

/**
 * Hands an upgrade of the real-time server's paths to it, checked as the pipeline checks a request: its
 * own address, and an Origin that CORS admits (a page of another site may not listen to a user's
 * channel). Anything else is answered here, before the upgrade, so no refused socket is left open.
 */
function upgrade(
  realtime: RealtimeHub,
  origins: ReadonlySet<string>,
  req: IncomingMessage,
  socket: Duplex,
  head: Buffer,
  ownHost: boolean,
): void {
  // A socket that errs with no listener would end the whole process.
  socket.on('error', () => socket.destroy());
  let url: URL | null = null;
  try {
    url = new URL(req.url ?? '/', 'http://127.0.0.1');
  } catch {
    /* refused below */
  }
  if (!url || !ownHost || !RealtimeHub.handles(url.pathname)) return refuseUpgrade(socket, 404, 'Not Found');
  const origin = req.headers.origin;
  if (origin !== undefined && allowedOrigin(origin, origins) === null)
    return refuseUpgrade(socket, 403, 'Forbidden');
  const key = RealtimeHub.keyOf(url);
  if (key === null) return refuseUpgrade(socket, 400, 'Bad Request');
  realtime.upgrade(req, socket, head, key, url);
}

function refuseUpgrade(socket: Duplex, status: number, text: string): void {
  socket.end(`HTTP/1.1 ${status} ${text}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
}

/** Listens on loopback and answers the port it got. */
async function listen(server: Server, port: number): Promise<number> {
  await new Promise<void>((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve());
  });
  return (server.address() as AddressInfo).port;
}

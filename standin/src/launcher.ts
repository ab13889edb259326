// The one way test suites start the stand-in (the web app's browser tests, the host's GUI tests and the
// bench): in the caller's process on loopback, memory only, with the control routes on, and a few
// helpers the suites share (the demo sign-in, the request log, ending a session).
import type { AttemptLimit } from './auth/attempts.ts';
import type { SeedOptions } from './seed/demo.ts';
import { demoAccount } from './seed/demoAccount.ts';
import type { UpdateOffer } from './http/context.ts';
import { startStandin, type Standin } from './server.ts';

export { demoAccount };

export interface LaunchOptions {
  /** A fixed port (the host's built-in local profile uses 8765); a free one when absent. */
  port?: number;
  seedOptions?: Partial<SeedOptions>;
  /** Page origins besides the app's own whose scripts may read answers; more through `allowOrigin`. */
  origins?: readonly string[];
  /** Failed sign-ins and code checks allowed per account or address (the service's own when absent). */
  attemptLimit?: AttemptLimit;
  /** Receives the service's log lines (the codes it "mails"); dropped when absent. */
  log?: (line: string) => void;
  /** A signed package the site's update feed offers (the desktop program's update tests). */
  update?: UpdateOffer;
}

export interface LoggedRequest {
  method: string;
  path: string;
  status: number;
}

export interface RunningStandin {
  url: string;
  port: number;
  /** Lets scripts of pages from that origin (a test's page server) read the stand-in's answers. */
  allowOrigin(origin: string): void;
  /** A request to the stand-in's own address with JSON headers, and its parsed answer. */
  fetchJson(path: string, init?: RequestInit): Promise<{ status: number; body: unknown }>;
  /** Signs the account in (the demo account by default) and returns its API token. */
  signIn(account?: { email: string; password: string }): Promise<string>;
  /** Ends the session of the token at the service, as signing out elsewhere would. */
  revoke(token: string): Promise<void>;
  /** The requests answered since the last clear, oldest first. */
  requests(): Promise<LoggedRequest[]>;
  clearRequests(): Promise<void>;
  close(): Promise<void>;
}

export async function launchStandin(options: LaunchOptions = {}): Promise<RunningStandin> {
  let standin: Standin;
  try {
    standin = await startStandin({
      port: options.port ?? 0,
      snapshotPath: null,
      control: true,
      origins: options.origins ?? [],
      attemptLimit: options.attemptLimit,
      log: options.log ?? (() => {}),
      seedOptions: { demoPassword: demoAccount.password, ...options.seedOptions },
      update: options.update ?? null,
    });
  } catch (error) {
    if ((error as NodeJS.ErrnoException).code === 'EADDRINUSE')
      throw new Error(`127.0.0.1:${options.port} is taken, so the stand-in cannot listen there`);
    throw error;
  }
  const fetchJson = async (path: string, init: RequestInit = {}) => {
    const reply = await fetch(`${standin.url}${path}`, {
      ...init,
      headers: { Accept: 'application/json', 'Content-Type': 'application/json', ...init.headers },
    });
    const text = await reply.text();
    return { status: reply.status, body: text ? (JSON.parse(text) as unknown) : null };
  };
  return {
    url: standin.url,
    port: standin.port,
    allowOrigin: (origin) => standin.allowOrigin(origin),
    fetchJson,
    async signIn(account = demoAccount) {
      const { status, body } = await fetchJson('/api/v1/auth/login', {
        method: 'POST',
        body: JSON.stringify({ ...account, device_name: 'Desktop (escritorio)' }),
      });
      const token = (body as { data?: { token?: unknown } } | null)?.data?.token;
      if (typeof token !== 'string') throw new Error(`sign-in of ${account.email} answered ${status}`);
      return token;
    },
    async revoke(token) {
      const { status } = await fetchJson('/api/v1/auth/logout', {
        method: 'POST',
        headers: { Authorization: `Bearer ${token}` },
      });
      if (status !== 200) throw new Error(`logout answered ${status}`);
    },
    async requests() {
      return standin.state.requests.list().map(({ method, path, status }) => ({ method, path, status }));
    },
    async clearRequests() {
      standin.state.requests.clear();
    },
    close: () => standin.close(),
  };
}

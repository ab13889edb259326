// Starts a stand-in on an ephemeral port with fixed data and talks to it over real HTTP.
import { demoAccount } from '../src/seed/demoAccount.ts';
import { startStandin, type Standin, type StandinOptions } from '../src/server.ts';

export const NOW = '2025-03-12T15:00:00.000Z'; // a Wednesday
export const ZONE = 'America/Mexico_City';
export const DEMO = demoAccount;

export interface Answer {
  status: number;
  body: any; // eslint-disable-line @typescript-eslint/no-explicit-any -- tests read answers freely
  headers: Headers;
}

export class Client {
  token: string | null = null;
  constructor(readonly standin: Standin) {}

  async call(
    method: string,
    path: string,
    opts: {
      body?: unknown;
      raw?: string | FormData;
      lang?: string;
      token?: string | null;
      headers?: Record<string, string>;
    } = {},
  ): Promise<Answer> {
    const headers: Record<string, string> = {
      Accept: 'application/json',
      'Accept-Language': opts.lang ?? 'en-US',
      ...opts.headers,
    };
    const token = opts.token === undefined ? this.token : opts.token;
    if (token) headers.Authorization = `Bearer ${token}`;
    let body: string | FormData | undefined;
    if (opts.raw !== undefined) body = opts.raw;
    else if (opts.body !== undefined) body = JSON.stringify(opts.body);
    if (typeof body === 'string') headers['Content-Type'] ??= 'application/json';
    const url = path.startsWith('/') ? `${this.standin.url}${path}` : `${this.standin.url}/api/v1/${path}`;
    const res = await fetch(url, { method, headers, body });
    const text = await res.text();
    let parsed: unknown = text;
    try {
      parsed = text ? JSON.parse(text) : null;
    } catch {
      /* left as text */
    }
    return { status: res.status, body: parsed, headers: res.headers };
  }

  async signIn(email = DEMO.email, password = DEMO.password): Promise<string> {
    const res = await this.call('POST', 'auth/login', {
      body: { email, password, device_name: 'Test' },
      token: null,
    });
    if (res.status !== 200) throw new Error(`sign-in failed: ${res.status} ${JSON.stringify(res.body)}`);
    this.token = res.body.data.token;
    return this.token!;
  }

  control(method: string, path: string, body?: unknown): Promise<Answer> {
    return this.call(method, `/__control/${path}`, { body, token: null });
  }
}

export async function start(options: StandinOptions = {}): Promise<{ standin: Standin; client: Client }> {
  const standin = await startStandin({
    log: () => {},
    control: true,
    seedOptions: { seed: 7, now: Date.parse(NOW), timeZone: ZONE, demoPassword: DEMO.password },
    ...options,
  });
  standin.state.setClock(Date.parse(NOW), true);
  return { standin, client: new Client(standin) };
}

/** The pointers of an error answer, in order. */
export function pointers(res: Answer): (string | undefined)[] {
  return (res.body?.errors ?? []).map((e: { source?: { pointer?: string } }) => e.source?.pointer);
}

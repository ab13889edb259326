// What a web page the user happens to open, or a guesser, can do to the stand-in running on their
// machine: requests under a foreign Host, cross-site posts and reads, guessing passwords and codes,
// oversized bodies, and what the request log and the data keep of secrets.
import { spawn } from 'node:child_process';
import { request, type IncomingHttpHeaders } from 'node:http';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { digest } from '../src/auth/secrets.ts';
import type { Standin } from '../src/server.ts';
import { Client, DEMO, pointers, start } from './harness.ts';

let standin: Standin;
let client: Client;
beforeAll(async () => {
  ({ standin, client } = await start({ attemptLimit: { failures: 3, windowMs: 60_000 } }));
});
afterAll(() => standin.close());

interface RawAnswer {
  status: number;
  headers: IncomingHttpHeaders;
  body: string;
}

/** A request with headers fetch will not send as given (Host, a declared length it never sends). */
function raw(
  method: string,
  path: string,
  headers: Record<string, string>,
  body: (write: (chunk: Buffer) => boolean, end: () => void) => void = (_w, end) => end(),
): Promise<RawAnswer> {
  return new Promise((done, fail) => {
    const req = request(`${standin.url}${path}`, { method, headers }, (res) => {
      let text = '';
      res.on('data', (chunk: Buffer) => (text += chunk.toString()));
      res.on('end', () => done({ status: res.statusCode!, headers: res.headers, body: text }));
    });
    req.flushHeaders();
    req.on('error', (error: NodeJS.ErrnoException) => {
      // The stand-in closes the connection once it has answered an oversized upload.
      if (error.code !== 'EPIPE' && error.code !== 'ECONNRESET') fail(error);
    });
    body(
      (chunk) => req.write(chunk),
      () => req.end(),
    );
  });
}

describe('a foreign Host header', () => {
  it.each([
    ['a name rebound to loopback', 'evil.example:PORT'],
    ['the right address on another port', '127.0.0.1:1'],
    ['no port', '127.0.0.1'],
  ])('is refused for the API, the control routes and preflights: %s', async (_case, host) => {
    const token = await client.signIn();
    const hostHeader = host.replace('PORT', String(standin.port));
    const asked = [
      raw('GET', '/api/v1/auth/me', { Host: hostHeader, Authorization: `Bearer ${token}` }),
      raw('POST', '/__control/reset', { Host: hostHeader, 'Content-Type': 'application/json' }),
      raw('OPTIONS', '/api/v1/auth/me', {
        Host: hostHeader,
        Origin: 'app://localhost',
        'Access-Control-Request-Method': 'GET',
      }),
    ];
    for (const answer of await Promise.all(asked)) {
      expect(answer.status).toBe(421);
      expect(answer.headers['access-control-allow-origin']).toBeUndefined();
    }
    expect((await client.call('GET', 'auth/me')).status).toBe(200); // the reset never ran
  });

  it('is accepted when it names the stand-in by address or as localhost', async () => {
    for (const host of [`127.0.0.1:${standin.port}`, `LOCALHOST:${standin.port}`])
      expect((await raw('GET', '/api/v1/auth/me', { Host: host })).status).toBe(401);
  });
});

describe('a cross-site post', () => {
  const sentAsText = (path: string, body: unknown) =>
    fetch(`${standin.url}${path}`, {
      method: 'POST',
      headers: { 'Content-Type': 'text/plain;charset=UTF-8', Accept: 'application/json' },
      body: JSON.stringify(body),
    });

  it('sent as text/plain changes nothing: no session, no code mailed, no reset', async () => {
    const login = await sentAsText('/api/v1/auth/login', { ...DEMO, device_name: 'Page' });
    expect(login.status).toBe(415);
    expect(JSON.stringify(await login.json())).not.toContain('token');
    const mailed = await sentAsText('/api/v1/auth/email/code', { email: 'victim@example.com' });
    expect(mailed.status).toBe(415);
    expect((await client.control('GET', 'email-code?email=victim@example.com')).status).toBe(404);
    expect((await sentAsText('/__control/reset', {})).status).toBe(415);
    expect((await client.control('GET', 'db')).body.data.users).toBeGreaterThan(0);
  });

  it('reads JSON only when it is declared as JSON', async () => {
    const body = JSON.stringify({ ...DEMO, device_name: 'T' });
    const undeclared = await raw('POST', '/api/v1/auth/login', {}, (write, end) => {
      write(Buffer.from(body));
      end();
    });
    expect(undeclared.status).toBe(415);
    const declared = await client.call('POST', 'auth/login', {
      raw: body,
      headers: { 'Content-Type': 'application/json; charset=utf-8' },
      token: null,
    });
    expect(declared.status).toBe(200);
  });

  it('to the browser sign-in pages is refused from another site', async () => {
    const post = (origin?: string) =>
      fetch(`${standin.url}/desktop/oauth/google/signup`, {
        method: 'POST',
        redirect: 'manual',
        headers: {
          'Content-Type': 'application/x-www-form-urlencoded',
          ...(origin ? { Origin: origin } : {}),
        },
        body: 'email=page%40example.com&name=Page',
      });
    expect((await post('https://evil.example')).status).toBe(403);
    expect((await post('null')).status).toBe(403);
    expect((await post(standin.url)).status).toBe(302);
    expect((await post()).status).toBe(302);
  });
});

describe('cross-origin reads', () => {
  const preflight = (origin: string) =>
    fetch(`${standin.url}/api/v1/auth/me`, {
      method: 'OPTIONS',
      headers: {
        Origin: origin,
        'Access-Control-Request-Method': 'GET',
        'Access-Control-Request-Headers': 'authorization',
      },
    });

  it('are allowed for the app and the origins a test names only', async () => {
    const named = 'http://127.0.0.1:5173';
    expect((await preflight(named)).headers.get('access-control-allow-origin')).toBeNull();
    standin.allowOrigin(named);
    for (const origin of ['app://localhost', named]) {
      const res = await preflight(origin);
      expect(res.headers.get('access-control-allow-origin')).toBe(origin);
      expect(res.headers.get('access-control-allow-headers')).toMatch(/Authorization.*Accept-Language/);
    }
    for (const origin of [
      'http://localhost:4000',
      'https://evil.example',
      'http://127.0.0.1.evil.example',
      'app://localhost.evil',
    ])
      expect((await preflight(origin)).headers.get('access-control-allow-origin')).toBeNull();
  });
});

describe('the request log after a browser sign-in', () => {
  it('holds none of the tickets, codes, tokens or passwords that passed', async () => {
    await client.control('DELETE', 'requests');
    const token = await client.signIn();
    const ticketUrl = (
      await client.call('POST', 'me/desktop-oauth-ticket', { body: { intent: 'link', provider: 'google' } })
    ).body.data.url as string;
    const ticket = new URL(ticketUrl).searchParams.get('ticket')!;
    expect((await fetch(ticketUrl)).status).toBe(200);
    const done = await fetch(`${standin.url}/desktop/oauth/google/signup`, {
      method: 'POST',
      redirect: 'manual',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: 'email=hal%40example.com&name=Hal',
    });
    const code = new URL(done.headers.get('location')!).searchParams.get('code')!;
    const exchanged = await client.call('POST', 'auth/desktop/exchange', {
      body: { code, device_name: 'T' },
      token: null,
    });
    const idToken = exchanged.body.data.registration.id_token as string;
    const made = await client.call('POST', 'auth/social/google/register', {
      body: { id_token: idToken, device_name: 'T' },
      token: null,
    });
    const db = standin.state.getDb();
    const demoId = db.users.find((u) => u.email === DEMO.email)!.id;
    const eventId = db.events.find((e) => e.user_id === demoId && !e.recurrence)!.id;
    expect((await client.call('POST', `me/events/${eventId}/share`)).status).toBe(200);
    const shareToken = standin.state.getDb().events.find((e) => e.id === eventId)!.share_token!;
    expect((await client.call('GET', `me/shared-events/${shareToken}`)).status).toBe(200);

    const secrets = [DEMO.password, token, ticket, code, idToken, made.body.data.token as string, shareToken];
    const log = await client.control('GET', 'requests');
    expect(log.body.data.length).toBeGreaterThan(5);
    const kept = JSON.stringify(log.body.data);
    for (const secret of secrets) expect(kept, 'a secret in the log').not.toContain(secret);
  });

  it('cannot be read by a page of another site', async () => {
    const read = await fetch(`${standin.url}/__control/requests`, {
      headers: { Origin: 'https://evil.example' },
    });
    expect(read.headers.get('access-control-allow-origin')).toBeNull();
  });
});

describe('guessing', () => {
  it('a password: after the misses allowed the service answers 429 until they age out', async () => {
    const email = 'guessed@example.com';
    await client.call('POST', 'auth/email/code', { body: { email }, token: null });
    const code: string = (await client.control('GET', `email-code?email=${email}`)).body.data.code;
    const form = { name: 'G', email, password: 'right-pass-1', password_confirmation: 'right-pass-1' };
    await client.call('POST', 'auth/register', {
      body: { ...form, email_code: code, device_name: 'T' },
      token: null,
    });
    const login = (password: string) =>
      client.call('POST', 'auth/login', { body: { email, password, device_name: 'T' }, token: null });
    for (let i = 0; i < 3; i += 1) expect((await login(`wrong-${i}`)).status).toBe(422);
    const locked = await login('right-pass-1');
    expect(locked.status).toBe(429);
    expect(Number(locked.headers.get('retry-after'))).toBeGreaterThan(0);
    expect(locked.body.errors[0]).toMatchObject({ title: expect.any(String), detail: expect.any(String) });
    expect((await client.signIn()).length).toBeGreaterThan(0); // another account is not held up
    standin.state.setClock(Date.parse('2025-03-12T15:01:01.000Z'), true);
    try {
      expect((await login('right-pass-1')).status).toBe(200);
    } finally {
      standin.state.setClock(Date.parse('2025-03-12T15:00:00.000Z'), true);
    }
  });

  it('an e-mail code: further tries wait even with a new code', async () => {
    const email = 'coded@example.com';
    const form = {
      name: 'C',
      email,
      password: 'right-pass-1',
      password_confirmation: 'right-pass-1',
      device_name: 'T',
    };
    const register = (emailCode: string) =>
      client.call('POST', 'auth/register', { body: { ...form, email_code: emailCode }, token: null });
    for (let i = 0; i < 3; i += 1) {
      await client.call('POST', 'auth/email/code', { body: { email }, token: null });
      const sent: string = (await client.control('GET', `email-code?email=${email}`)).body.data.code;
      const res = await register(sent === '000000' ? '000001' : '000000');
      expect(pointers(res)).toEqual(['/email_code']);
    }
    await client.call('POST', 'auth/email/code', { body: { email }, token: null });
    const sent: string = (await client.control('GET', `email-code?email=${email}`)).body.data.code;
    expect((await register(sent)).status).toBe(429);
  });
});

describe('sign-in abuse', () => {
  /** A sign-in sent from another loopback address, as another client would be. */
  const loginFrom = (localAddress: string, email: string, password: string): Promise<number> =>
    new Promise((done, fail) => {
      const body = JSON.stringify({ email, password, device_name: 'T' });
      const req = request(
        `${standin.url}/api/v1/auth/login`,
        {
          method: 'POST',
          localAddress,
          headers: { 'Content-Type': 'application/json', Accept: 'application/json' },
        },
        (res) => {
          res.resume();
          res.on('end', () => done(res.statusCode!));
        },
      );
      req.on('error', fail);
      req.end(body);
    });

  it("never locks the owner's right password out, however many clients guess", async () => {
    const owner = new Client(standin);
    // The limit is three misses; past six misses of one account each client gets one.
    for (let i = 0; i < 3; i += 1) expect(await loginFrom('127.0.0.2', DEMO.email, `wrong-${i}`)).toBe(422);
    expect(await loginFrom('127.0.0.2', DEMO.email, DEMO.password)).toBe(429);
    expect((await owner.signIn()).length).toBeGreaterThan(0);
    for (let i = 3; i <= 5; i += 1) expect(await loginFrom(`127.0.0.${i}`, DEMO.email, 'wrong')).toBe(422);
    expect(await loginFrom('127.0.0.3', DEMO.email, 'wrong-again')).toBe(429);
    expect(await loginFrom('127.0.0.9', DEMO.email, 'a-first-guess')).toBe(422);
    expect((await owner.signIn()).length).toBeGreaterThan(0);
  });

  it('answers an address without an account as one with, in about the same time', async () => {
    const own = await start({ attemptLimit: { failures: 100, windowMs: 60_000 } });
    const login = async (email: string): Promise<{ answer: unknown; ms: number }> => {
      const began = performance.now();
      const res = await own.client.call('POST', 'auth/login', {
        body: { email, password: 'not-the-password', device_name: 'T' },
        token: null,
      });
      return { answer: [res.status, res.body], ms: performance.now() - began };
    };
    const median = (values: number[]) => [...values].sort((a, b) => a - b)[values.length >> 1]!;
    const known: number[] = [];
    const unknown: number[] = [];
    for (let i = 0; i < 7; i += 1) {
      const [a, b] = [await login(DEMO.email), await login('nobody@example.com')];
      expect(b.answer).toEqual(a.answer);
      known.push(a.ms);
      unknown.push(b.ms);
    }
    expect(median(unknown) / median(known)).toBeGreaterThan(0.5);
    const code = (email: string) =>
      own.client
        .call('POST', 'auth/email/code', { body: { email }, token: null })
        .then((r) => [r.status, r.body]);
    expect(await code(DEMO.email)).toEqual(await code('nobody@example.com'));
    await own.standin.close();
  });

  it('sends one address at most ten codes an hour', async () => {
    const send = () =>
      client.call('POST', 'auth/phone/code', {
        body: { channel: 'sms', phone: '+15550001111' },
        token: null,
      });
    for (let i = 0; i < 10; i += 1) expect((await send()).status).toBe(200);
    const refused = await send();
    expect(refused.status).toBe(429);
    expect(Number(refused.headers.get('retry-after'))).toBeGreaterThan(0);
  });
});

describe('a body over the limit', () => {
  it('is refused as soon as it is declared, before any of it is sent', async () => {
    const answer = await raw(
      'POST',
      '/api/v1/auth/login',
      {
        'Content-Type': 'application/json',
        'Content-Length': String(50 * 1024 * 1024),
      },
      () => {},
    );
    expect(answer.status).toBe(413);
  });

  it('is refused once the bytes counted pass the limit, long before the upload ends', async () => {
    let sent = 0;
    const chunk = Buffer.alloc(64 * 1024, 0x20);
    const answer = await raw(
      'POST',
      '/api/v1/auth/login',
      { 'Content-Type': 'application/json' },
      (write, end) => {
        let stopped = false;
        const pump = (): void => {
          if (stopped) return;
          if (sent >= 64 * 1024 * 1024) return end();
          sent += chunk.length;
          if (write(chunk)) setImmediate(pump);
          else setTimeout(pump, 1);
        };
        pump();
        setTimeout(() => (stopped = true), 20_000).unref();
      },
    );
    expect(answer.status).toBe(413);
    expect(sent).toBeLessThan(32 * 1024 * 1024);
  });
});

describe('work before authentication', () => {
  it('answers a token route without a session before reading any of its body', async () => {
    const started = Date.now();
    const answer = await raw(
      'POST',
      '/api/v1/me/avatar',
      {
        'Content-Type': 'multipart/form-data; boundary=x',
        'Content-Length': String(6 * 1024 * 1024 - 1),
      },
      () => {},
    );
    expect(answer.status).toBe(401);
    expect(Date.now() - started).toBeLessThan(5000);
  });
});

describe('addresses the service would fetch or call', () => {
  const refused = [
    'https://127.0.0.1/hook',
    'https://localhost:8123/hook',
    'https://api.localhost/hook',
    'https://2130706433/hook',
    'https://169.254.169.254/latest/meta-data',
    'https://10.0.0.8/hook',
    'https://172.20.1.1/hook',
    'https://192.168.1.20:8123/api/webhook/x',
    'https://[::1]/hook',
    'https://[fd00::1]/hook',
    'https://[fe80::1]/hook',
    'https://[::ffff:127.0.0.1]/hook',
    'https://user:pass@example.com/hook',
    'https://[/hook',
  ];
  const webhook = (url: string) =>
    client.call('PATCH', 'me/notification-settings', { body: { home_assistant_webhook_url: url } });
  const feed = (url: string) => client.call('POST', 'me/calendar-accounts/ics', { body: { url } });

  it.each(refused)('refuses %s with 422 as a webhook and as a feed', async (url) => {
    await client.signIn();
    expect(pointers(await webhook(url))).toEqual(['/home_assistant_webhook_url']);
    expect(pointers(await feed(url.replace(/^https:/, 'webcal:')))).toEqual(['/url']);
  });

  it('takes public ones and keeps them out of the request log', async () => {
    await client.signIn();
    await client.control('DELETE', 'requests');
    expect((await webhook('https://ha.example.com/api/webhook/s3cr3t-hook')).status).toBe(200);
    expect((await feed('webcals://feeds.example.org/hidden-k3y.ics')).status).toBe(201);
    const log = JSON.stringify((await client.control('GET', 'requests')).body.data);
    expect(log).not.toContain('s3cr3t-hook');
    expect(log).not.toContain('hidden-k3y');
  });
});

describe('tokens', () => {
  it('reads the Bearer scheme in any case', async () => {
    const token = await client.signIn();
    for (const scheme of ['bearer', 'BEARER', 'Bearer'])
      expect(
        (
          await client.call('GET', 'auth/me', {
            token: null,
            headers: { Authorization: `${scheme} ${token}` },
          })
        ).status,
      ).toBe(200);
  });

  it('keeps only the digest of the private feed address', async () => {
    await client.signIn();
    const made = await client.call('POST', 'me/calendar-feed');
    const token = /\/feeds\/private\/([^/.]+)\.ics$/.exec(made.body.data.webcal_url)![1]!;
    const stored = JSON.stringify(standin.state.getDb());
    expect(stored).not.toContain(token);
    expect(stored).toContain(digest(token));
  });
});

describe('npm start', () => {
  const launch = async (env: Record<string, string>): Promise<{ url: string; stop(): void }> => {
    const dir = resolve(import.meta.dirname, '..');
    const child = spawn(resolve(dir, 'node_modules/.bin/tsx'), ['src/main.ts'], {
      cwd: dir,
      env: { ...process.env, PORT: '0', STANDIN_SNAPSHOT: '', STANDIN_CONTROL: '', ...env },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    const url = await new Promise<string>((done, fail) => {
      let out = '';
      child.stdout.on('data', (chunk: Buffer) => {
        out += chunk.toString();
        const found = /^(http:\/\/127\.0\.0\.1:\d+)$/m.exec(out)?.[1];
        if (found) done(found);
      });
      child.once('exit', (code) => fail(new Error(`the stand-in ended with ${code}: ${out}`)));
    });
    return { url, stop: () => child.kill('SIGTERM') };
  };

  it.each([
    [{}, 404],
    [{ STANDIN_CONTROL: '1' }, 200],
  ])(
    'serves the control routes only when asked: %o',
    async (env, status) => {
      const running = await launch(env);
      try {
        expect((await fetch(`${running.url}/__control/db`)).status).toBe(status);
      } finally {
        running.stop();
      }
    },
    30_000,
  );
});

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Client, DEMO, pointers, start } from './harness.ts';
import type { Standin } from '../src/server.ts';

let standin: Standin;
let client: Client;
beforeAll(async () => ({ standin, client } = await start()));
afterAll(() => standin.close());

describe('sign-in', () => {
  it('issues a token that reads the user and stops working once signed out', async () => {
    const token = await client.signIn();
    const me = await client.call('GET', 'auth/me');
    expect(me.status).toBe(200);
    expect(me.body.data).toMatchObject({ email: DEMO.email, has_password: true, handle: 'alex-rivera' });
    expect(me.body.data.notifications).toMatchObject({ home_assistant: false });
    expect((await client.call('POST', 'auth/logout')).status).toBe(200);
    const after = await client.call('GET', 'auth/me', { token });
    expect(after.status).toBe(401);
    expect(after.body.errors[0].title).toBeTruthy();
  });

  it.each([
    ['no header', {}],
    ['not a bearer', { Authorization: 'Basic abc' }],
    ['an unknown token', { Authorization: `Bearer ${'x'.repeat(43)}` }],
  ])('answers 401 with a JSON body for %s', async (_, headers) => {
    const res = await client.call('GET', 'me/calendar-accounts', { token: null, headers });
    expect(res.status).toBe(401);
    expect(res.headers.get('content-type')).toContain('application/json');
  });

  it('refuses a wrong password on the e-mail field, in the asked language', async () => {
    const body = { email: DEMO.email, password: 'wrong', device_name: 'Test' };
    const en = await client.call('POST', 'auth/login', { body, token: null, lang: 'en-US' });
    const es = await client.call('POST', 'auth/login', { body, token: null, lang: 'es-MX' });
    expect([en.status, es.status]).toEqual([422, 422]);
    expect(pointers(en)).toEqual(['/email']);
    expect(en.body.errors[0].detail).toBe('The email or the password is wrong.');
    expect(es.body.errors[0].detail).toBe('El correo o la contraseña no son correctos.');
  });
});

describe('registration with an e-mail code', () => {
  const form = {
    name: ' Ana ',
    email: 'ana@example.com',
    password: 'secret-123',
    password_confirmation: 'secret-123',
    device_name: 'Test',
  };

  it('creates the account only with the code that was sent, once', async () => {
    expect(
      (await client.call('POST', 'auth/email/code', { body: { email: form.email }, token: null })).status,
    ).toBe(200);
    const sent = await client.control('GET', `email-code?email=${form.email}`);
    const code: string = sent.body.data.code;
    expect(code).toMatch(/^\d{6}$/);
    const wrong = String((Number(code) + 1) % 1_000_000).padStart(6, '0');

    const refused = await client.call('POST', 'auth/register', {
      body: { ...form, email_code: wrong },
      token: null,
    });
    expect(refused.status).toBe(422);
    expect(pointers(refused)).toEqual(['/email_code']);

    const made = await client.call('POST', 'auth/register', {
      body: { ...form, email_code: code },
      token: null,
    });
    expect(made.status).toBe(201);
    expect(made.body.data.user).toMatchObject({ name: 'Ana', email: form.email, has_password: true });
    const me = await client.call('GET', 'auth/me', { token: made.body.data.token });
    expect(me.body.data.email).toBe(form.email);

    const again = await client.call('POST', 'auth/register', {
      body: { ...form, email: 'ana2@example.com', email_code: code },
      token: null,
    });
    expect(again.status).toBe(422);
    // The address now has an account: asked again, the answer is the same, but no code goes out.
    expect(
      (await client.call('POST', 'auth/email/code', { body: { email: form.email }, token: null })).status,
    ).toBe(200);
    expect((await client.control('GET', `email-code?email=${form.email}`)).body.data.code).toBe(code);
  });

  it('voids a code after five wrong tries', async () => {
    const email = 'bo@example.com';
    await client.call('POST', 'auth/email/code', { body: { email }, token: null });
    const code: string = (await client.control('GET', `email-code?email=${email}`)).body.data.code;
    const wrong = code === '000000' ? '000001' : '000000';
    for (let i = 0; i < 5; i += 1)
      await client.call('POST', 'auth/register', {
        body: { ...form, email, email_code: wrong },
        token: null,
      });
    const res = await client.call('POST', 'auth/register', {
      body: { ...form, email, email_code: code },
      token: null,
    });
    expect(pointers(res)).toEqual(['/email_code']);
  });

  it.each([
    [{ ...form, email: 'new@example.com', password: 'short', password_confirmation: 'short' }, ['/password']],
    [{ ...form, email: 'new@example.com', password_confirmation: 'other-123' }, ['/password_confirmation']],
    // Whether an address has an account is told only with its code, which it is never sent.
    [{ ...form, email: DEMO.email }, ['/email_code']],
  ])('checks the form before the code (%#)', async (body, expected) => {
    const res = await client.call('POST', 'auth/register', {
      body: { ...body, email_code: '123456' },
      token: null,
    });
    expect(res.status).toBe(422);
    expect(pointers(res)).toEqual(expected);
  });
});

describe('account', () => {
  it('changes the password only with the current one', async () => {
    await client.signIn();
    const body = { password: 'new-password-1', password_confirmation: 'new-password-1' };
    expect(pointers(await client.call('PUT', 'me/password', { body }))).toEqual(['/current_password']);
    const ok = await client.call('PUT', 'me/password', {
      body: { ...body, current_password: DEMO.password },
    });
    expect(ok.status).toBe(200);
    await client.signIn(DEMO.email, 'new-password-1');
    await client.call('PUT', 'me/password', {
      body: {
        password: DEMO.password,
        password_confirmation: DEMO.password,
        current_password: 'new-password-1',
      },
    });
  });

  it('ends every other session and biometric credential when the password changes', async () => {
    const elsewhere = new Client(standin);
    await elsewhere.signIn();
    await client.signIn();
    const made = await elsewhere.call('POST', 'me/biometric-credentials', {
      body: { device_name: 'Laptop' },
    });
    const { credential_id, secret } = made.body.data;
    const change = (from: string, to: string) =>
      client.call('PUT', 'me/password', {
        body: { password: to, password_confirmation: to, current_password: from },
      });
    expect((await change(DEMO.password, 'new-password-2')).status).toBe(200);
    expect((await elsewhere.call('GET', 'auth/me')).status).toBe(401);
    expect((await client.call('GET', 'auth/me')).status).toBe(200);
    const biometric = await client.call('POST', 'auth/biometric/login', {
      body: { credential_id, secret, device_name: 'Laptop' },
      token: null,
    });
    expect(biometric.status).toBe(401);
    expect((await change('new-password-2', DEMO.password)).status).toBe(200);
  });

  it('signs in with a biometric credential and refuses a wrong secret', async () => {
    await client.signIn();
    const made = await client.call('POST', 'me/biometric-credentials', { body: { device_name: 'Test' } });
    const { credential_id, secret } = made.body.data;
    const login = (s: string) =>
      client.call('POST', 'auth/biometric/login', {
        body: { credential_id, secret: s, device_name: 'Test' },
        token: null,
      });
    expect((await login(secret)).status).toBe(200);
    expect((await login(`${secret}x`)).status).toBe(401);
    expect((await client.call('DELETE', `me/biometric-credentials/${credential_id}`)).status).toBe(200);
    expect((await login(secret)).status).toBe(401);
  });

  it('runs the browser sign-up road: page, code exchange, registration of the new identity', async () => {
    const page = await fetch(`${standin.url}/desktop/oauth/google/signup?locale=en`);
    expect(page.status).toBe(200);
    const done = await fetch(`${standin.url}/desktop/oauth/google/signup`, {
      method: 'POST',
      redirect: 'manual',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: 'email=Gail%40example.com&name=Gail',
    });
    expect(done.status).toBe(302);
    const code = new URL(done.headers.get('location')!).searchParams.get('code')!;
    const exchanged = await client.call('POST', 'auth/desktop/exchange', {
      body: { code, device_name: 'Test' },
      token: null,
    });
    const { id_token, provider } = exchanged.body.data.registration;
    expect(provider).toBe('google');
    const made = await client.call('POST', 'auth/social/google/register', {
      body: { id_token, device_name: 'Test' },
      token: null,
    });
    expect(made.status).toBe(201);
    expect(made.body.data.user).toMatchObject({ email: 'gail@example.com', has_password: false });
    const reused = await client.call('POST', 'auth/desktop/exchange', {
      body: { code, device_name: 'Test' },
      token: null,
    });
    expect(pointers(reused)).toEqual(['/code']);
  });

  it('deletes the account with the e-mail code and ends its sessions', async () => {
    const email = 'del@example.com';
    await client.call('POST', 'auth/email/code', { body: { email }, token: null });
    const code = (await client.control('GET', `email-code?email=${email}`)).body.data.code;
    const made = await client.call('POST', 'auth/register', {
      body: {
        name: 'Del',
        email,
        password: 'password-1',
        password_confirmation: 'password-1',
        email_code: code,
        device_name: 'T',
      },
      token: null,
    });
    const token = made.body.data.token;
    await client.call('POST', 'me/deletion/code', { body: {}, token });
    const deletion = (await client.control('GET', `email-code?email=${email}`)).body.data.code;
    expect(
      pointers(
        await client.call('DELETE', 'me', {
          body: { code: '000000' === deletion ? '111111' : '000000' },
          token,
        }),
      ),
    ).toEqual(['/code']);
    expect((await client.call('DELETE', 'me', { body: { code: deletion }, token })).status).toBe(200);
    expect((await client.call('GET', 'auth/me', { token })).status).toBe(401);
  });
});

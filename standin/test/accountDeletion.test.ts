import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Client, pointers, start } from './harness.ts';
import type { Standin } from '../src/server.ts';

let standin: Standin;
let client: Client;
beforeAll(async () => ({ standin, client } = await start()));
afterAll(() => standin.close());

async function registered(email: string): Promise<string> {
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
  return made.body.data.token;
}

const enrol = async (token: string) =>
  (await client.call('POST', 'me/biometric-credentials', { body: { device_name: 'T' }, token })).body
    .data as {
    credential_id: number;
    secret: string;
  };

describe('account deletion', () => {
  it('takes a biometric proof of the account holder only, and then nothing signs in any more', async () => {
    const email = 'bio-del@example.com';
    const token = await registered(email);
    const { credential_id, secret } = await enrol(token);
    const other = await enrol(await registered('other-del@example.com'));
    const remove = (body: unknown) => client.call('DELETE', 'me', { body, token });

    expect(
      pointers(await remove({ biometric_credential_id: credential_id, biometric_secret: `${secret}x` })),
    ).toEqual(['/biometric_secret']);
    expect(
      pointers(
        await remove({ biometric_credential_id: other.credential_id, biometric_secret: other.secret }),
      ),
    ).toEqual(['/biometric_secret']);
    expect((await remove({ biometric_credential_id: credential_id, biometric_secret: secret })).status).toBe(
      200,
    );

    expect((await client.call('GET', 'auth/me', { token })).status).toBe(401);
    const biometric = await client.call('POST', 'auth/biometric/login', {
      body: { credential_id, secret, device_name: 'T' },
      token: null,
    });
    expect(biometric.status).toBe(401);
    const password = await client.call('POST', 'auth/login', {
      body: { email, password: 'password-1', device_name: 'T' },
      token: null,
    });
    expect(pointers(password)).toEqual(['/email']);
  });

  it('stops taking codes after repeated wrong ones, the right one included', async () => {
    const email = 'guess-del@example.com';
    const token = await registered(email);
    await client.call('POST', 'me/deletion/code', { body: {}, token });
    const code = (await client.control('GET', `email-code?email=${email}`)).body.data.code as string;
    const wrong = code === '000000' ? '111111' : '000000';
    for (let i = 0; i < 10; i++) await client.call('DELETE', 'me', { body: { code: wrong }, token });
    expect((await client.call('DELETE', 'me', { body: { code }, token })).status).toBe(429);
    expect((await client.call('GET', 'auth/me', { token })).status).toBe(200);
  });
});

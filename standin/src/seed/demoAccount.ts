// The demo account's sign-in: the one home of these credentials for the stand-in, its launcher and tests.

/** The demo account as seeded when STANDIN_DEMO_PASSWORD does not name another password. */
export const demoAccount: Readonly<{ email: string; password: string }> = {
  email: 'demo@tembrio.test',
  password: 'tembrio-demo',
};

export function demoPassword(): string {
  return process.env.STANDIN_DEMO_PASSWORD || demoAccount.password;
}

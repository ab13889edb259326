// `npm start`: the stand-in on 127.0.0.1, port $PORT or 8765, with the demo account seeded and the control
// routes off.
import { demoAccount, demoPassword } from './seed/demoAccount.ts';
import { startStandin } from './server.ts';

const port = Number(process.env.PORT ?? 8765);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`PORT must be a port number, not "${process.env.PORT}"`);
  process.exit(2);
}
const snapshotPath = process.env.STANDIN_SNAPSHOT || null;
const standin = await startStandin({
  port,
  snapshotPath,
  // It runs on the user's machine (`make run`): the test-only routes stay off unless asked for.
  control: process.env.STANDIN_CONTROL === '1',
  origins: (process.env.STANDIN_ORIGINS ?? '').split(',').flatMap((o) => (o.trim() ? [o.trim()] : [])),
  siteUrl: process.env.STANDIN_SITE_URL,
  realtime: { key: process.env.STANDIN_REALTIME_KEY, secret: process.env.STANDIN_REALTIME_SECRET },
  ...(process.env.STANDIN_SEED ? { seedOptions: { seed: Number(process.env.STANDIN_SEED) } } : {}),
  // A signed package to offer the desktop program as its update; `make run` offers none.
  update: process.env.STANDIN_UPDATE_PACKAGE
    ? { packagePath: process.env.STANDIN_UPDATE_PACKAGE, version: process.env.STANDIN_UPDATE_VERSION ?? '' }
    : null,
});
console.log(standin.url);
console.log(`Sign in as ${demoAccount.email} with the password "${demoPassword()}".`);
console.log(
  snapshotPath
    ? `Data is kept in ${snapshotPath}.`
    : 'Data is kept in memory only (set STANDIN_SNAPSHOT to keep it).',
);
for (const signal of ['SIGINT', 'SIGTERM'] as const)
  process.on(signal, () => {
    void standin.close().then(() => process.exit(0));
  });

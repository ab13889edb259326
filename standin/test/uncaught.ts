// The stand-in runs inside the test process: an exception nobody caught would end a real service, so
// it fails the test during which it happened, by name, rather than only adding a line after the run.
import { afterEach } from 'vitest';

const caught: unknown[] = [];
const keep = (error: unknown): void => void caught.push(error);
process.on('uncaughtException', keep);
process.on('unhandledRejection', keep);

afterEach(() => {
  const errors = caught.splice(0);
  if (errors.length)
    throw new Error(
      `uncaught in the stand-in: ${errors.map((e) => (e instanceof Error ? (e.stack ?? e.message) : String(e))).join('\n')}`,
    );
});

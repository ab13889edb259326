// @ts-check
// Where the programs under test are: the environment's build folder, else the test build of this checkout
// (`make test-build`), else its plain build folder.
import { existsSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
const testBuild = resolve(repoRoot, "build-test");
const build =
  process.env.TEMBRIO_BUILD ?? (existsSync(testBuild) ? testBuild : resolve(repoRoot, "build"));

export const hostBinary = process.env.TEMBRIO_HOST ?? resolve(build, "src/tembrio");
export const floorBinary = process.env.TEMBRIO_FLOOR ?? resolve(build, "bench/bench_floor");
export const deviceCommandBinary =
  process.env.TEMBRIO_DEVICE_COMMAND ?? resolve(build, "bench/bench_device_command");
export const watcherBinary =
  process.env.TEMBRIO_WATCHER ?? resolve(build, "tests/integration/status_notifier_watcher");
export const notificationServerBinary =
  process.env.TEMBRIO_NOTIFICATION_SERVER ?? resolve(build, "tests/integration/notification_server");
export const driverBinary = process.env.WEBKIT_WEBDRIVER ?? "/usr/bin/WebKitWebDriver";

/** @param {string} path */
export function exists(path) {
  return existsSync(path);
}

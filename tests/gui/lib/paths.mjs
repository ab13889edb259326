// @ts-check
// Where the programs under test are: the environment's build folder, else the test build of this checkout
// (`make test-build`), else its plain build folder.
import { existsSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
const testBuild = resolve(repoRoot, "build-test");
const build = process.env.TEMBRIO_BUILD ?? (existsSync(testBuild) ? testBuild : resolve(repoRoot, "build"));

export const hostBinary = process.env.TEMBRIO_HOST ?? resolve(build, "src/tembrio");
export const floorBinary = process.env.TEMBRIO_FLOOR ?? resolve(build, "bench/bench_floor");
export const deviceCommandBinary =
  process.env.TEMBRIO_DEVICE_COMMAND ?? resolve(build, "bench/bench_device_command");
/** Writes the program's logo as the desktop install's PNG files. */
export const appIconPngBinary =
  process.env.TEMBRIO_APP_ICON_PNG ?? resolve(build, "tools/app_icon_png/app_icon_png");
export const watcherBinary =
  process.env.TEMBRIO_WATCHER ?? resolve(build, "tests/integration/status_notifier_watcher");
export const notificationServerBinary =
  process.env.TEMBRIO_NOTIFICATION_SERVER ?? resolve(build, "tests/integration/notification_server");
/** The updater's windowless probe, as installed and as the newer package (tests/process). */
export const updaterProbes = {
  installed: resolve(build, "tests/process/updater_probe_installed"),
  next: resolve(build, "tests/process/updater_probe_next"),
};
/** The program built as the next version, the package the full update road offers. */
export const nextHostBinary = process.env.TEMBRIO_NEXT_HOST ?? resolve(build, "src/tembrio_next");
export const fakeFprintdBinary =
  process.env.TEMBRIO_FAKE_FPRINTD ?? resolve(build, "tests/integration/fake_fprintd");
export const mediaPlayerBinary =
  process.env.TEMBRIO_MEDIA_PLAYER ?? resolve(build, "tests/integration/mpris_player");
export const driverBinary = process.env.WEBKIT_WEBDRIVER ?? "/usr/bin/WebKitWebDriver";

/** @param {string} path */
export function exists(path) {
  return existsSync(path);
}

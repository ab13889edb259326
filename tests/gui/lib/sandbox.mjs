// @ts-check
// A fresh set of per-user folders for one program start, so instances never see each other's lock,
// socket or stored data.
import { chmodSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/**
 * @typedef {object} Sandbox
 * @property {string} root
 * @property {NodeJS.ProcessEnv} env the caller's environment with the XDG folders pointed inside root
 * @property {() => void} remove
 */

/**
 * Where a test's host looks for updates unless the test names a feed: a loopback port nothing serves, so
 * the check at start fails at once instead of reaching for the product's site.
 */
export const noUpdateFeed = "http://127.0.0.1:1/downloads/latest.json";

/** @param {NodeJS.ProcessEnv} [extra] @returns {Sandbox} */
export function makeSandbox(extra = {}) {
  const root = mkdtempSync(join(tmpdir(), "tembrio-gui-"));
  /** @param {string} name */
  const folder = (name) => {
    const path = join(root, name);
    mkdirSync(path);
    return path;
  };
  const runtime = folder("runtime");
  chmodSync(runtime, 0o700); // what the desktop expects of XDG_RUNTIME_DIR
  const env = {
    ...process.env,
    GDK_BACKEND: "x11",
    TEMBRIO_TEST_UPDATER_ENDPOINT: noUpdateFeed,
    XDG_DATA_HOME: folder("data"),
    XDG_CONFIG_HOME: folder("config"),
    XDG_CACHE_HOME: folder("cache"),
    XDG_RUNTIME_DIR: runtime,
    ...extra,
  };
  return { root, env, remove: () => rmSync(root, { recursive: true, force: true }) };
}

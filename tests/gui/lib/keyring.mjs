// @ts-check
// A private session bus with an unlocked keyring daemon on it, for tests that store secrets through the
// desktop's Secret Service without touching the user's own keyring. The bus can start no services, so
// only the daemon started here answers for the keyring; asked to, it starts the desktop's own services
// on demand instead (the calendar store), inside the test's folders, while the keyring stays the one
// started here.
import { execFile, spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";

import { repoRoot } from "./paths.mjs";
import { killTree, sleep, waitFor } from "./proc.mjs";

const run = promisify(execFile);
const busConfig = join(repoRoot, "tests/integration/bare-session.conf");

/**
 * @param {import("node:child_process").ChildProcess} child
 * @param {string} what
 * @returns {Promise<string>} the first line the child prints
 */
function firstLine(child, what) {
  return new Promise((resolve, reject) => {
    let output = "";
    const timer = setTimeout(() => reject(new Error(`${what} printed nothing: ${output}`)), 10_000);
    child.stdout?.on("data", (chunk) => {
      output += String(chunk);
      const end = output.indexOf("\n");
      if (end >= 0) {
        clearTimeout(timer);
        resolve(output.slice(0, end).trim());
      }
    });
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} ended with ${code}: ${output}`));
    });
  });
}

/** @param {import("node:child_process").ChildProcess} child */
async function end(child) {
  if (child.pid === undefined || child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once("exit", resolve));
  await killTree(child.pid);
  await Promise.race([exited, sleep(2000)]);
}

export class PrivateKeyring {
  /**
   * @param {import("node:child_process").ChildProcess} bus
   * @param {import("node:child_process").ChildProcess | null} daemon none on a bus without a Secret Service
   * @param {NodeJS.ProcessEnv} env
   */
  constructor(bus, daemon, env) {
    this.bus = bus;
    this.daemon = daemon;
    this.env = env;
  }

  /**
   * Starts the bus and the daemon. The daemon keeps its keyrings under the given folders; programs that
   * should use it get `busEnv()` in their environment.
   * @param {{ home: string, dataHome: string, runtimeDir: string, configHome?: string, cacheHome?: string }} folders
   * @param {{ services?: NodeJS.ProcessEnv, secrets?: boolean }} [options] `services`: let the bus start
   *   the desktop's services on demand, with the folders above and this environment besides; `secrets`
   *   false: the bus alone, with no Secret Service on it (as on a desktop without a keyring)
   */
  static async start(folders, options = {}) {
    /** @type {NodeJS.ProcessEnv} */
    const env = {
      ...process.env,
      HOME: folders.home,
      XDG_DATA_HOME: folders.dataHome,
      XDG_RUNTIME_DIR: folders.runtimeDir,
      ...(folders.configHome ? { XDG_CONFIG_HOME: folders.configHome } : {}),
      ...(folders.cacheHome ? { XDG_CACHE_HOME: folders.cacheHome } : {}),
      ...options.services,
    };
    // No display for the daemon nor the services: nothing may put up a password prompt.
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    // The bus gives the services it starts its own address; none may find the caller's bus.
    delete env.DBUS_SESSION_BUS_ADDRESS;
    mkdirSync(folders.dataHome, { recursive: true });
    const config = options.services ? "--session" : `--config-file=${busConfig}`;
    // The services the bus starts inherit its environment.
    const bus = spawn("dbus-daemon", [config, "--nofork", "--print-address=1"], {
      env: options.services ? env : process.env,
      stdio: ["ignore", "pipe", "ignore"],
    });
    /** @type {import("node:child_process").ChildProcess | undefined} */
    let daemon;
    try {
      env.DBUS_SESSION_BUS_ADDRESS = await firstLine(bus, "dbus-daemon");
      if (options.secrets === false) return new PrivateKeyring(bus, null, env);
      daemon = spawn("gnome-keyring-daemon", ["--foreground", "--unlock", "--components=secrets"], {
        env,
        stdio: ["pipe", "ignore", "ignore"],
      });
      // The password only unlocks this throwaway keyring.
      daemon.stdin?.end("test-keyring-password");
      const keyring = new PrivateKeyring(bus, daemon, env);
      await waitFor(async () => ((await keyring.serviceIsUp()) ? true : undefined), "the keyring daemon");
      return keyring;
    } catch (error) {
      if (daemon) await end(daemon);
      await end(bus);
      throw error;
    }
  }

  /** @returns {NodeJS.ProcessEnv} what a program needs to find this bus */
  busEnv() {
    return { DBUS_SESSION_BUS_ADDRESS: this.env.DBUS_SESSION_BUS_ADDRESS };
  }

  /** @param {string[]} args @returns {Promise<string>} */
  async gdbus(args) {
    const { stdout } = await run("gdbus", ["call", "--session", ...args], { env: this.env });
    return stdout;
  }

  async serviceIsUp() {
    if (this.daemon === null) return false;
    if (this.daemon.exitCode !== null)
      throw new Error(`the keyring daemon ended with ${this.daemon.exitCode}`);
    const reply = await this.gdbus([
      "-d",
      "org.freedesktop.DBus",
      "-o",
      "/org/freedesktop/DBus",
      "-m",
      "org.freedesktop.DBus.NameHasOwner",
      "org.freedesktop.secrets",
    ]);
    return reply.includes("true");
  }

  /**
   * The keyring's items, locked or not, whose attributes include all of the given ones.
   * @param {Record<string, string>} attributes plain words only: they are written into a GVariant text
   * @returns {Promise<{ path: string, attributes: Record<string, string> }[]>}
   */
  async items(attributes) {
    for (const text of Object.entries(attributes).flat()) {
      if (!/^[\w.:-]+$/.test(text)) throw new Error(`not a plain attribute text: ${text}`);
    }
    const query = `{${Object.entries(attributes)
      .map(([key, value]) => `'${key}': '${value}'`)
      .join(", ")}}`;
    const search = async () => {
      const reply = await this.gdbus([
        "-d",
        "org.freedesktop.secrets",
        "-o",
        "/org/freedesktop/secrets",
        "-m",
        "org.freedesktop.Secret.Service.SearchItems",
        query,
      ]);
      return [...reply.matchAll(/'(\/org\/freedesktop\/secrets\/[^']+)'/g)].map((match) => match[1]);
    };
    const read = await Promise.all(
      (await search()).map(async (path) => {
        try {
          const found = await this.gdbus([
            "-d",
            "org.freedesktop.secrets",
            "-o",
            path,
            "-m",
            "org.freedesktop.DBus.Properties.Get",
            "org.freedesktop.Secret.Item",
            "Attributes",
          ]);
          /** @type {Record<string, string>} */
          const attributes = {};
          for (const [, key, value] of found.matchAll(/'([^']*)': '([^']*)'/g)) attributes[key] = value;
          return { path, attributes };
        } catch (error) {
          // The program may delete the item between the search and this read: then it is not there.
          if (!(await search()).includes(path)) return null;
          throw error;
        }
      }),
    );
    return read.filter((item) => item !== null);
  }

  /** Ends the daemon and the bus. */
  async stop() {
    if (this.daemon) await end(this.daemon);
    await end(this.bus);
  }
}

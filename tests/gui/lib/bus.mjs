// @ts-check
// A session bus of one test's own, the test StatusNotifierWatcher on it, and calls through gdbus.
import { execFile, spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { promisify } from "node:util";

import { killTree, waitFor } from "./proc.mjs";

const run = promisify(execFile);

/**
 * Starts a private session bus; programs started with `env` talk on it and on nothing else.
 * @param {NodeJS.ProcessEnv} env
 * @returns {Promise<{ env: NodeJS.ProcessEnv, stop: () => Promise<void> }>}
 */
export async function privateBus(env) {
  const child = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], {
    env,
    stdio: ["ignore", "pipe", "ignore"],
  });
  const address = await new Promise((resolve, reject) => {
    child.once("error", reject);
    child.once("exit", (code) => reject(new Error(`dbus-daemon ended with ${code}`)));
    createInterface({ input: /** @type {import("node:stream").Readable} */ (child.stdout) }).once(
      "line",
      resolve,
    );
  });
  return {
    // No accessibility bus: nothing here needs it, and starting it on this bus only slows the start.
    env: { ...env, DBUS_SESSION_BUS_ADDRESS: String(address).trim(), NO_AT_BRIDGE: "1" },
    stop: async () => {
      if (child.pid !== undefined) await killTree(child.pid);
    },
  };
}

/**
 * Starts a test service that prints "ready" once it holds its bus name, hands every other line of its
 * output to `onLine`, and resolves once it is ready.
 * @param {string} binary
 * @param {NodeJS.ProcessEnv} env
 * @param {string} what named when it ends early
 * @param {(line: string) => void} onLine
 * @param {string[]} [args]
 */
async function startBusService(binary, env, what, onLine, args = []) {
  const child = spawn(binary, args, { env, stdio: ["pipe", "pipe", "inherit"] });
  let ready = false;
  createInterface({ input: /** @type {import("node:stream").Readable} */ (child.stdout) }).on(
    "line",
    (line) => {
      if (line === "ready") ready = true;
      else onLine(line);
    },
  );
  await waitFor(async () => {
    if (child.exitCode !== null) throw new Error(`${what} ended`);
    return ready || undefined;
  }, `${what} to hold its name`);
  return {
    child,
    stop: async () => {
      if (child.pid !== undefined) await killTree(child.pid);
    },
  };
}

/**
 * Starts the test StatusNotifierWatcher and resolves once it holds its name; `items` lists the services
 * that registered so far.
 * @param {string} binary
 * @param {NodeJS.ProcessEnv} env
 * @param {{ host?: boolean }} [options] `host: false`: the watcher says no host draws the items
 */
export async function startWatcher(binary, env, { host = true } = {}) {
  /** @type {string[]} */
  const items = [];
  const { stop } = await startBusService(
    binary,
    env,
    "the watcher",
    (line) => {
      const match = /^registered (\S+)$/.exec(line);
      if (match) items.push(match[1]);
    },
    host ? [] : ["--no-host"],
  );
  return { items, stop };
}

/**
 * Starts the test notification service and resolves once it holds its name; `notified` lists what it was
 * asked to show, and `invoke` reports a click on one of its actions.
 * @param {string} binary
 * @param {NodeJS.ProcessEnv} env
 */
export async function startNotificationServer(binary, env) {
  /** @type {{ id: number, app: string, icon: string, summary: string, body: string, actions: string[], hints: Record<string, string>, at: number }[]} */
  const notified = [];
  const { child, stop } = await startBusService(binary, env, "the notification service", (line) => {
    if (line.startsWith("notified "))
      notified.push({ ...JSON.parse(line.slice("notified ".length)), at: Date.now() });
  });
  return {
    notified,
    /** @param {number} id @param {string} action */
    invoke: (id, action) => void child.stdin?.write(`invoke ${id} ${action}\n`),
    stop,
  };
}

/**
 * Starts the test media player ("play", "refuse" or "hang" when asked to pause) and resolves once it holds
 * its name; `paused` lists when it paused, in epoch microseconds.
 * @param {string} binary
 * @param {NodeJS.ProcessEnv} env
 * @param {string} name
 * @param {"play" | "refuse" | "hang"} mode
 */
export async function startMediaPlayer(binary, env, name, mode) {
  /** @type {number[]} */
  const paused = [];
  const { stop } = await startBusService(
    binary,
    env,
    `the player ${name}`,
    (line) => {
      const match = /^paused (\d+)$/.exec(line);
      if (match) paused.push(Number(match[1]));
    },
    [name, mode],
  );
  return { paused, stop };
}

/**
 * Calls a method with gdbus and returns its printed reply (GVariant text).
 * @param {NodeJS.ProcessEnv} env
 * @param {string} dest
 * @param {string} path
 * @param {string} method interface and method, "org.kde.StatusNotifierItem.Activate"
 * @param {string[]} args in GVariant text
 */
export async function busCall(env, dest, path, method, args = []) {
  const { stdout } = await run(
    "gdbus",
    ["call", "--session", "--dest", dest, "--object-path", path, "--method", method, "--", ...args],
    { env },
  );
  return stdout;
}

/** @param {NodeJS.ProcessEnv} env @param {string} dest @param {string} path @param {string} iface @param {string} name */
export function busProperty(env, dest, path, iface, name) {
  return busCall(env, dest, path, "org.freedesktop.DBus.Properties.Get", [iface, name]);
}

/**
 * Starts the test fingerprint service (its system bus is the given session bus) with its script, and
 * resolves once it holds its name; `calls` lists what it was asked, in order.
 * @param {string} binary
 * @param {NodeJS.ProcessEnv} env
 * @param {string[]} args
 */
export async function startFakeFprintd(binary, env, args) {
  /** @type {string[]} */
  const calls = [];
  const { stop } = await startBusService(
    binary,
    { ...env, DBUS_SYSTEM_BUS_ADDRESS: env.DBUS_SESSION_BUS_ADDRESS },
    "the fingerprint service",
    (line) => {
      if (line.startsWith("call ")) calls.push(line.slice("call ".length));
    },
    args,
  );
  return { calls, stop };
}

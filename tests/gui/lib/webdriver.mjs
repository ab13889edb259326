// @ts-check
// A minimal W3C WebDriver client over fetch for WebKitWebDriver: start the driver, open a session on a
// WebKitGTK program, run script in its page, read and set its window rect, end everything it started.
import { spawn } from "node:child_process";
import { createServer } from "node:net";

import { driverBinary } from "./paths.mjs";
import { descendants, killTree, sleep, waitFor } from "./proc.mjs";

/** @typedef {{ x: number, y: number, width: number, height: number }} Rect */

export class WebDriverError extends Error {
  /** @param {string} code the W3C error code, e.g. "javascript error" @param {string} message */
  constructor(code, message) {
    super(`${code}: ${message}`);
    this.code = code;
  }
}

/**
 * WebKitWebDriver answers a script that the page's loading cut short with a bare "unknown error" (seen at
 * a start on a loaded machine); a script that only reads can be asked again.
 * @param {unknown} error
 */
export function cutShortByLoad(error) {
  return error instanceof WebDriverError && error.code === "unknown error";
}

/**
 * Runs a script that only reads the page, asking again while a load cuts it short, for at most `ms`.
 * @template T @param {() => Promise<T>} read @param {number} [ms]
 * @returns {Promise<T>}
 */
export async function readPastLoads(read, ms = 10_000) {
  const deadline = Date.now() + ms;
  for (;;) {
    try {
      return await read();
    } catch (error) {
      if (!cutShortByLoad(error) || Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
}

/** @returns {Promise<number>} a loopback port nobody listens on right now */
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

/**
 * @param {string} base
 * @param {"GET" | "POST" | "DELETE"} method
 * @param {string} path
 * @param {unknown} [body]
 * @returns {Promise<unknown>} the reply's "value"
 */
async function call(base, method, path, body) {
  const reply = await fetch(`${base}${path}`, {
    method,
    headers: body === undefined ? {} : { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const parsed = /** @type {{ value?: unknown }} */ (await reply.json());
  if (!reply.ok) {
    const value = /** @type {{ error?: string, message?: string }} */ (parsed.value ?? {});
    throw new WebDriverError(value.error ?? `http ${reply.status}`, value.message ?? "");
  }
  return parsed.value;
}

export class Session {
  /** @param {Driver} driver @param {string} id */
  constructor(driver, id) {
    this.driver = driver;
    this.id = id;
  }

  /** @param {"GET" | "POST" | "DELETE"} method @param {string} path @param {unknown} [body] */
  command(method, path, body) {
    return call(this.driver.base, method, `/session/${this.id}${path}`, body);
  }

  /** Runs a function body in the page and returns what it returns. @param {string} script @param {unknown[]} [args] */
  executeSync(script, args = []) {
    return this.command("POST", "/execute/sync", { script, args });
  }

  /**
   * Runs a function body whose last argument is the callback that ends it.
   * @param {string} script @param {unknown[]} [args]
   */
  executeAsync(script, args = []) {
    return this.command("POST", "/execute/async", { script, args });
  }

  /** @returns {Promise<string>} the document title */
  async title() {
    return /** @type {string} */ (await this.command("GET", "/title"));
  }

  /** @returns {Promise<Rect>} */
  async windowRect() {
    return /** @type {Rect} */ (await this.command("GET", "/window/rect"));
  }

  /** @param {Partial<Rect>} rect @returns {Promise<Rect>} the rect the window took */
  async setWindowRect(rect) {
    return /** @type {Rect} */ (await this.command("POST", "/window/rect", rect));
  }

  /** @param {{ script?: number, pageLoad?: number }} timeouts */
  async setTimeouts(timeouts) {
    await this.command("POST", "/timeouts", timeouts);
  }

  /** Ends the session; the program may already have closed its window, which is not an error here. */
  async delete() {
    try {
      await this.command("DELETE", "");
    } catch (error) {
      if (!(error instanceof WebDriverError)) throw error;
    }
  }
}

export class Driver {
  /** @param {import("node:child_process").ChildProcess} child @param {number} port */
  constructor(child, port) {
    this.child = child;
    this.base = `http://127.0.0.1:${port}`;
    /** @type {string[]} */
    this.log = [];
    child.stdout?.on("data", (chunk) => this.log.push(String(chunk)));
    child.stderr?.on("data", (chunk) => this.log.push(String(chunk)));
  }

  /**
   * Starts WebKitWebDriver on a free loopback port; the programs it starts inherit env.
   * @param {NodeJS.ProcessEnv} env
   */
  static async start(env) {
    const port = await freePort();
    const child = spawn(driverBinary, [`--port=${port}`, "--host=127.0.0.1"], {
      env,
      stdio: ["ignore", "pipe", "pipe"],
    });
    const driver = new Driver(child, port);
    try {
      await waitFor(async () => {
        if (child.exitCode !== null) throw new Error(`WebKitWebDriver ended: ${driver.log.join("")}`);
        try {
          const status = /** @type {{ ready?: boolean }} */ (await call(driver.base, "GET", "/status"));
          return status.ready ? true : undefined;
        } catch (error) {
          if (error instanceof TypeError) return undefined; // not listening yet
          throw error;
        }
      }, "WebKitWebDriver to listen");
    } catch (error) {
      await driver.stop();
      throw error;
    }
    return driver;
  }

  /**
   * Starts binary under automation and opens a session on it. WebKitWebDriver passes only the arguments
   * given here, so the automation switch is added in front of them.
   * @param {string} binary
   * @param {string[]} [args]
   * @param {Record<string, unknown>} [proxy] a W3C proxy capability for the program's network requests
   */
  async newSession(binary, args = [], proxy = undefined) {
    /** @type {Record<string, unknown>} */
    const alwaysMatch = { "webkitgtk:browserOptions": { binary, args: ["--automation", ...args] } };
    if (proxy) alwaysMatch.proxy = proxy;
    const value = /** @type {{ sessionId: string }} */ (
      await call(this.base, "POST", "/session", { capabilities: { alwaysMatch } })
    );
    return new Session(this, value.sessionId);
  }

  /** @returns {number | undefined} the pid of the program the driver started, once it runs */
  programPid() {
    return this.child.pid === undefined ? undefined : descendants(this.child.pid)[0];
  }

  /** Ends the driver and every program it started. */
  async stop() {
    if (this.child.pid === undefined) return;
    await killTree(this.child.pid);
    if (this.child.exitCode === null && this.child.signalCode === null) {
      await Promise.race([new Promise((resolve) => this.child.once("exit", resolve)), sleep(2000)]);
    }
  }
}

/** @typedef {{ binary: string, args?: string[], env: NodeJS.ProcessEnv, proxy?: Record<string, unknown> }} SessionOptions */

/**
 * Starts a fresh driver and a session on binary; close() ends both.
 * @param {SessionOptions} options
 * @returns {Promise<{ session: Session, driver: Driver, close: () => Promise<void> }>}
 */
export async function openSession(options) {
  const driver = await Driver.start(options.env);
  try {
    const session = await driver.newSession(options.binary, options.args, options.proxy);
    const close = async () => {
      try {
        await session.delete();
      } finally {
        await driver.stop();
      }
    };
    return { session, driver, close };
  } catch (error) {
    await driver.stop();
    throw error;
  }
}

/**
 * Runs body with a session on binary in a fresh driver, and ends both whatever happens.
 * @template T
 * @param {SessionOptions} options
 * @param {(session: Session, driver: Driver) => Promise<T>} body
 * @returns {Promise<T>}
 */
export async function withSession(options, body) {
  const { session, driver, close } = await openSession(options);
  try {
    return await body(session, driver);
  } finally {
    await close();
  }
}

// @ts-check
// The project's stand-in of the service as a separate process on a fixed loopback port, with the
// control routes the tests read its request log through.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { join } from "node:path";

import { repoRoot } from "./paths.mjs";
import { killTree, sleep } from "./proc.mjs";

const standinDir = join(repoRoot, "standin");
export const demoAccount = { email: "demo@tembrio.test", password: "tembrio-demo" };

/** @typedef {{ method: string, path: string, status: number }} LoggedRequest */

/** @param {number} port @returns {Promise<boolean>} whether something already listens there */
function portTaken(port) {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once("error", (error) => {
      if (/** @type {NodeJS.ErrnoException} */ (error).code === "EADDRINUSE") resolve(true);
      else reject(error);
    });
    probe.listen(port, "127.0.0.1", () => probe.close(() => resolve(false)));
  });
}

export class Standin {
  /** @param {import("node:child_process").ChildProcess} child @param {string} url */
  constructor(child, url) {
    this.child = child;
    this.url = url;
  }

  /**
   * Starts the stand-in on 127.0.0.1:port with the demo account and memory-only data.
   * @param {number} port
   */
  static async start(port) {
    if (await portTaken(port)) {
      throw new Error(
        `127.0.0.1:${port} is taken; the host's built-in local profile talks to the stand-in there, ` +
          "so stop whatever listens on it (a `make run`?) and run again",
      );
    }
    const child = spawn(join(standinDir, "node_modules/.bin/tsx"), ["src/main.ts"], {
      cwd: standinDir,
      env: { ...process.env, PORT: String(port), STANDIN_SNAPSHOT: "" },
      stdio: ["ignore", "pipe", "pipe"],
    });
    const url = await new Promise((resolve, reject) => {
      let output = "";
      const timer = setTimeout(() => reject(new Error(`the stand-in did not start:\n${output}`)), 60_000);
      child.stdout?.on("data", (chunk) => {
        output += String(chunk);
        const found = /^(http:\/\/127\.0\.0\.1:\d+)\s*$/m.exec(output)?.[1];
        if (found) {
          clearTimeout(timer);
          resolve(found);
        }
      });
      child.stderr?.on("data", (chunk) => (output += String(chunk)));
      child.once("exit", (code) => {
        clearTimeout(timer);
        reject(new Error(`the stand-in ended with ${code}:\n${output}`));
      });
    }).catch(async (error) => {
      if (child.pid !== undefined) await killTree(child.pid);
      throw error;
    });
    return new Standin(child, /** @type {string} */ (url));
  }

  /** @param {string} path @param {RequestInit} [init] */
  async fetchJson(path, init = {}) {
    const reply = await fetch(`${this.url}${path}`, {
      ...init,
      headers: { Accept: "application/json", "Content-Type": "application/json", ...init.headers },
    });
    return { status: reply.status, body: /** @type {unknown} */ (await reply.json()) };
  }

  /** @returns {Promise<LoggedRequest[]>} the requests since the last clear, oldest first */
  async requests() {
    const { body } = await this.fetchJson("/__control/requests");
    const entries = /** @type {{ data: LoggedRequest[] }} */ (body).data;
    return entries.map(({ method, path, status }) => ({ method, path, status }));
  }

  async clearRequests() {
    await this.fetchJson("/__control/requests", { method: "DELETE" });
  }

  /** Ends the session of token at the service, as signing out elsewhere would. @param {string} token */
  async revoke(token) {
    const { status } = await this.fetchJson("/api/v1/auth/logout", {
      method: "POST",
      headers: { Authorization: `Bearer ${token}` },
    });
    if (status !== 200) throw new Error(`logout answered ${status}`);
  }

  async stop() {
    if (this.child.pid === undefined || this.child.exitCode !== null) return;
    const exited = new Promise((resolve) => this.child.once("exit", resolve));
    await killTree(this.child.pid);
    await Promise.race([exited, sleep(2000)]);
  }
}

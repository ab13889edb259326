// @ts-check
// A program started directly (no WebDriver), with its exit and standard error kept for the test.
import { spawn } from "node:child_process";

import { killTree, sleep } from "./proc.mjs";

/** @typedef {{ code: number | null, signal: NodeJS.Signals | null }} Exit */

export class Launched {
  /**
   * @param {string} binary @param {string[]} args @param {NodeJS.ProcessEnv} env
   * @param {{ cwd?: string }} [options] the directory to start in (the test's own by default)
   */
  constructor(binary, args, env, options = {}) {
    this.child = spawn(binary, args, { env, cwd: options.cwd, stdio: ["ignore", "ignore", "pipe"] });
    /** @type {string[]} */
    this.stderrChunks = [];
    this.child.stderr?.on("data", (chunk) => this.stderrChunks.push(String(chunk)));
    /** @type {Promise<Exit>} */
    this.exited = new Promise((resolve, reject) => {
      this.child.once("error", reject);
      this.child.once("exit", (code, signal) => resolve({ code, signal }));
    });
  }

  get pid() {
    if (this.child.pid === undefined) throw new Error("the program did not start");
    return this.child.pid;
  }

  stderr() {
    return this.stderrChunks.join("");
  }

  /** @param {number} timeoutMs @returns {Promise<Exit>} */
  async exit(timeoutMs) {
    const outcome = await Promise.race([this.exited, sleep(timeoutMs).then(() => undefined)]);
    if (outcome === undefined) throw new Error(`the program did not end within ${timeoutMs} ms`);
    return outcome;
  }

  /** Ends the program and whatever it started, if still running. */
  async stop() {
    if (this.child.exitCode === null && this.child.signalCode === null) await killTree(this.pid);
  }
}

// @ts-check
// Process trees read from /proc: which processes a program started (its web and network processes) and
// what they hold in memory. Linux only, like the rest of the harness.
import { readdirSync, readFileSync } from "node:fs";

/** @param {string} stat the text of /proc/<pid>/stat */
function parentOf(stat) {
  // The command name may hold blanks and parentheses: fields start after the last ")".
  const rest = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return Number(rest[1]);
}

/** @returns {Map<number, number>} pid -> parent pid, for every live process */
function parentTable() {
  /** @type {Map<number, number>} */
  const table = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      table.set(Number(name), parentOf(readFileSync(`/proc/${name}/stat`, "utf8")));
    } catch {
      // gone between the listing and the read
    }
  }
  return table;
}

/**
 * @param {number} root
 * @returns {number[]} the pids below root (not root itself), parents before children
 */
export function descendants(root) {
  const table = parentTable();
  /** @type {number[]} */
  const found = [];
  const queue = [root];
  while (queue.length > 0) {
    const parent = /** @type {number} */ (queue.shift());
    for (const [pid, ppid] of table) {
      if (ppid === parent) {
        found.push(pid);
        queue.push(pid);
      }
    }
  }
  return found;
}

/** @param {number} pid @returns {string[]} the process's program and arguments; none once it has ended */
export function commandLine(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0").filter(Boolean);
  } catch {
    return [];
  }
}

/** @param {number} pid */
export function isAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

/**
 * @param {number} pid
 * @returns {number} resident memory in KiB, 0 when the process is gone
 */
export function residentKiB(pid) {
  try {
    const match = /^VmRSS:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
    return match ? Number(match[1]) : 0;
  } catch {
    return 0;
  }
}

/** @param {number} root @returns {number} resident memory of root and everything below it, in KiB */
export function treeResidentKiB(root) {
  return [root, ...descendants(root)].reduce((sum, pid) => sum + residentKiB(pid), 0);
}

/** @param {number} pid @param {NodeJS.Signals} signal */
function signal(pid, signal) {
  try {
    process.kill(pid, signal);
  } catch {
    // already gone
  }
}

/**
 * Ends root and every process below it: politely first, then for good.
 * @param {number} root
 * @param {number} [graceMs]
 */
export async function killTree(root, graceMs = 2000) {
  const pids = [...descendants(root).reverse(), root];
  for (const pid of pids) signal(pid, "SIGTERM");
  const deadline = Date.now() + graceMs;
  while (pids.some(isAlive) && Date.now() < deadline) await sleep(50);
  for (const pid of pids.filter(isAlive)) signal(pid, "SIGKILL");
}

/** @param {number} ms */
export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/**
 * Polls until check returns a value other than undefined, or throws after timeoutMs.
 * @template T
 * @param {() => T | undefined | Promise<T | undefined>} check
 * @param {string} what named in the timeout error
 * @param {number} [timeoutMs]
 * @returns {Promise<T>}
 */
export async function waitFor(check, what, timeoutMs = 15_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value !== undefined) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// @ts-check
// What the X server shows and what a user does there, without WebDriver: the mapped top-level windows of
// one process, keys, clicks and drags, and a window manager for the display.
import { execFile, spawn } from "node:child_process";
import { promisify } from "node:util";

import { waitFor } from "./proc.mjs";

const run = promisify(execFile);

/** @typedef {{ id: string, name: string, x: number, y: number, width: number, height: number }} MappedWindow */

/** @param {string} id @returns {Promise<MappedWindow>} */
async function describe(id) {
  const { stdout } = await run("xwininfo", ["-id", id]);
  const name = /xwininfo: Window id: \S+ "(.*)"$/m.exec(stdout)?.[1] ?? "";
  const number = (/** @type {string} */ label) =>
    Number(new RegExp(`^\\s*${label}:\\s+(\\d+)$`, "m").exec(stdout)?.[1]);
  const corner = (/** @type {string} */ axis) =>
    Number(new RegExp(`^\\s*Absolute upper-left ${axis}:\\s+(-?\\d+)$`, "m").exec(stdout)?.[1]);
  return { id, name, x: corner("X"), y: corner("Y"), width: number("Width"), height: number("Height") };
}

/**
 * The viewable windows that carry pid as their owner (the toolkit sets _NET_WM_PID on its top levels).
 * @param {number} pid
 * @returns {Promise<MappedWindow[]>}
 */
export async function mappedWindows(pid) {
  let ids;
  try {
    ({ stdout: ids } = await run("xdotool", ["search", "--onlyvisible", "--pid", String(pid)]));
  } catch (error) {
    // xdotool ends with 1 when nothing matched
    if (/** @type {{ code?: number }} */ (error).code === 1) return [];
    throw error;
  }
  return Promise.all(ids.split("\n").filter(Boolean).map(describe));
}

/** Asks a window to close as a window manager would (WM_DELETE_WINDOW). @param {string} id */
export async function requestClose(id) {
  await run("python3", [new URL("./close_request.py", import.meta.url).pathname, id]);
}

/**
 * Gives a window the keyboard and sends it key presses through the X test extension, as a user would.
 * With no window the keys go wherever the keyboard is now (an open menu holds it).
 * @param {string | null} id
 * @param {"key" | "type"} how `key` for combinations ("ctrl+k"), `type` for text
 * @param {string[]} what
 */
export async function sendKeys(id, how, what) {
  if (id !== null) await run("xdotool", ["windowfocus", "--sync", id]);
  await run("xdotool", [how, "--delay", "30", ...what]);
}

/** Clicks at a point of a window, counted from its top-left corner. @param {string} id @param {number} x @param {number} y */
export async function clickAt(id, x, y) {
  await run("xdotool", ["mousemove", "--window", id, String(x), String(y), "click", "1"]);
}

/**
 * Whether any of a window reaches the screen: a window drawn once far off every screen (the hidden agenda at
 * start) is mapped but not shown. @param {{ x: number, y: number, width: number, height: number }} w
 */
export const reachesScreen = (w) => w.x + w.width > 0 && w.y + w.height > 0;

/**
 * The one window a freshly started host shows (its main window), once it shows.
 * @param {number} pid @param {number} [timeoutMs]
 */
export async function onlyMappedWindow(pid, timeoutMs) {
  const [main] = await waitFor(
    async () => {
      const found = (await mappedWindows(pid)).filter(reachesScreen);
      return found.length === 1 ? found : undefined;
    },
    "the main window to map",
    timeoutMs,
  );
  return /** @type {MappedWindow} */ (main);
}

/**
 * Drags with the first button from a point of the screen by (dx, dy), as a hand does: the pointer leaves
 * right after the press (before the program has heard of it), moves on in steps and rests before the release.
 * @param {number} x @param {number} y @param {number} dx @param {number} dy
 */
export async function dragBy(x, y, dx, dy) {
  const step = (/** @type {number} */ part) => [
    String(Math.round(x + dx * part)),
    String(Math.round(y + dy * part)),
  ];
  // `mousemove --sync` to where the pointer already is waits out xdotool's 15 s timeout for a motion that
  // never comes (a drag that starts where the last one ended), so it goes only where the pointer is not.
  const [px, py] = [Math.round(x), Math.round(y)];
  const { stdout } = await run("xdotool", ["getmouselocation", "--shell"]);
  const there = new RegExp(`^X=${px}$`, "m").test(stdout) && new RegExp(`^Y=${py}$`, "m").test(stdout);
  const reach = there ? [] : ["mousemove", "--sync", String(px), String(py)];
  await run("xdotool", [
    ...reach, "mousedown", "1",
    "mousemove", ...step(1 / 3), "sleep", "0.15",
    "mousemove", ...step(2 / 3), "sleep", "0.15",
    "mousemove", ...step(1), "sleep", "0.3",
    "mouseup", "1",
  ]); // prettier-ignore
}

/**
 * Starts a window manager on the display and waits until it has taken the screen; `stop` ends it.
 * @param {string} command e.g. "openbox"
 * @param {string[]} [args]
 */
export async function startWindowManager(command, args = []) {
  const manager = spawn(command, args, { stdio: "ignore" });
  const ended = new Promise((resolve) => manager.once("exit", resolve));
  const managing = async () => {
    try {
      const { stdout } = await run("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"]);
      return /window id/.test(stdout) ? true : undefined;
    } catch {
      return undefined;
    }
  };
  await waitFor(managing, `${command} to manage the screen`);
  return {
    stop: async () => {
      manager.kill();
      await ended;
    },
  };
}

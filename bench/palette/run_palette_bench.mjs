// @ts-check
// How fast the keyboard's dialogs open in the real host, side by side in one run on the demo account: the
// command palette from Ctrl+Alt+Space (the host's key grab, the window brought forward, the host event,
// the page's palette) against the shortcuts dialog from "?" (a key the page reads itself). Each is opened
// BENCH_PALETTE_RUNS times (default 7); the time runs from the moment the key press reached the X server
// (typist.py, one process typing through the X test extension) to the first frame after the dialog
// entered the page. Prints both medians and their ratio, and the palette's median against its target of
// 100 ms. Needs a display (make bench runs it under Xvfb); the stand-in is TypeScript, so it runs under
// tsx.
//
// Environment: BENCH_PALETTE_RUNS.
import { execFile, spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { promisify } from "node:util";

import { HostStack, signInWithToken } from "../../tests/gui/lib/host_stack.mjs";
import { exists, hostBinary } from "../../tests/gui/lib/paths.mjs";
import { sleep, waitFor } from "../../tests/gui/lib/proc.mjs";
import { onlyMappedWindow } from "../../tests/gui/lib/x11.mjs";
import { runBench, verdict } from "../verdicts.mjs";

const run = promisify(execFile);
const runs = Number(process.env.BENCH_PALETTE_RUNS ?? 7);

// Records in window.__opened the time of the first frame after an element matching the selector appears.
const watchFor = `
  const [selector] = arguments;
  window.__opened = null;
  const seen = () => document.querySelector(selector) !== null;
  const observer = new MutationObserver(() => {
    if (!seen()) return;
    observer.disconnect();
    requestAnimationFrame(() => { window.__opened = Date.now(); });
  });
  observer.observe(document.body, { childList: true, subtree: true });
  return true;
`;

/** The typist (typist.py): each key written to it answers with the time its press reached the X server. */
function startTypist() {
  const child = spawn(
    "python3",
    [new URL("./typist.py", import.meta.url).pathname],
    {
      stdio: ["pipe", "pipe", "inherit"],
    },
  );
  /** @type {((line: string) => void)[]} */
  const waiting = [];
  createInterface({
    input: /** @type {import("node:stream").Readable} */ (child.stdout),
  }).on("line", (line) => waiting.shift()?.(line));
  /** @param {string} key @returns {Promise<string>} */
  const ask = (key) =>
    new Promise((done) => {
      waiting.push(done);
      if (key) child.stdin?.write(`${key}\n`);
    });
  return {
    ready: ask(""),
    /** @param {string} key @returns {Promise<number>} the press's time (ms since the epoch) */
    press: async (key) => Number(await ask(key)),
    stop: () => child.kill(),
  };
}

/** @param {number[]} values */
const median = (values) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;

/**
 * @param {import("../../tests/gui/lib/webdriver.mjs").Session} session
 * @param {ReturnType<typeof startTypist>} typist @param {string} key @param {string} selector the dialog
 */
async function openOnce(session, typist, key, selector) {
  await session.executeSync(watchFor, [selector]);
  // Through the X test extension, as a keyboard types: events sent to a window would pass the key grab by.
  const sent = await typist.press(key);
  const opened = /** @type {number} */ (
    await waitFor(
      async () =>
        (await session.executeSync("return window.__opened;")) ?? undefined,
      key,
    )
  );
  await typist.press("Escape");
  await waitFor(
    async () =>
      (await session.executeSync(
        "return document.querySelector('[role=dialog]') === null;",
      ))
        ? true
        : undefined,
    "the dialog to close",
  );
  await sleep(200);
  return opened - sent;
}

async function main() {
  if (!exists(hostBinary))
    throw new Error(`no host at ${hostBinary}: build it first`);
  const stack = await HostStack.start();
  const typist = startTypist();
  try {
    await typist.ready;
    const host = await stack.startHost();
    await signInWithToken(host.session, await stack.standin.signIn());
    const main = await onlyMappedWindow(host.pid);
    await run("xdotool", ["windowfocus", "--sync", main.id]);
    await sleep(2000); // the home page's first requests settle
    /** @type {number[]} */
    const palette = [];
    /** @type {number[]} */
    const shortcuts = [];
    for (let i = 0; i < runs; i += 1) {
      palette.push(
        await openOnce(
          host.session,
          typist,
          "ctrl+alt+space",
          "[data-command-palette]",
        ),
      );
      shortcuts.push(
        await openOnce(host.session, typist, "question", "[role=dialog]"),
      );
    }
    const p = median(palette);
    const s = median(shortcuts);
    console.log(
      `palette from Ctrl+Alt+Space: median ${p.toFixed(0)} ms over ${runs} openings (${palette.map((v) => v.toFixed(0)).join(", ")})` +
        verdict(
          "palette",
          "palette open from Ctrl+Alt+Space, median (ms)",
          p,
          100,
        ),
    );
    console.log(
      `shortcuts dialog from "?":    median ${s.toFixed(0)} ms over ${runs} openings (${shortcuts.map((v) => v.toFixed(0)).join(", ")})`,
    );
    console.log(`palette / shortcuts dialog: ${(p / s).toFixed(2)}`);
  } finally {
    typist.stop();
    await stack.stop();
  }
}

// A start, a sign-in and fourteen openings; far past that is a hang.
await runBench("palette", 5 * 60_000, main);

// @ts-check
// How fast the keyboard's dialogs open in the real host, side by side in one run on the demo account: the
// command palette from Ctrl+Alt+Space (the host's key grab, the window brought forward, the host event,
// the page's palette) against the shortcuts dialog from "?" (a key the page reads itself). Each is opened
// BENCH_PALETTE_RUNS times (default 7); the time runs from the moment the key is sent (xdotool) to the
// first frame after the dialog entered the page. Prints both medians and their ratio. Needs a display
// (make bench runs it under Xvfb); the stand-in is TypeScript, so it runs under tsx.
//
// Environment: BENCH_PALETTE_RUNS.
import { execFile } from "node:child_process";
import { promisify } from "node:util";

import { HostStack, signInWithToken } from "../../tests/gui/lib/host_stack.mjs";
import { exists, hostBinary } from "../../tests/gui/lib/paths.mjs";
import { sleep, waitFor } from "../../tests/gui/lib/proc.mjs";
import { onlyMappedWindow } from "../../tests/gui/lib/x11.mjs";
import { runBench } from "../verdicts.mjs";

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

/** @param {number[]} values */
const median = (values) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;

/**
 * @param {import("../../tests/gui/lib/webdriver.mjs").Session} session @param {string} key what xdotool sends @param {string} selector the dialog
 */
async function openOnce(session, key, selector) {
  await session.executeSync(watchFor, [selector]);
  const sent = Date.now();
  // Through the X test extension, as a keyboard types: events sent to a window would pass the key grab by.
  await run("xdotool", ["key", key]);
  const opened = /** @type {number} */ (
    await waitFor(
      async () =>
        (await session.executeSync("return window.__opened;")) ?? undefined,
      key,
    )
  );
  await run("xdotool", ["key", "Escape"]);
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
  try {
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
          "ctrl+alt+space",
          "[data-command-palette]",
        ),
      );
      shortcuts.push(await openOnce(host.session, "question", "[role=dialog]"));
    }
    const p = median(palette);
    const s = median(shortcuts);
    console.log(
      `palette from Ctrl+Alt+Space: median ${p} ms over ${runs} openings (${palette.join(", ")})`,
    );
    console.log(
      `shortcuts dialog from "?":    median ${s} ms over ${runs} openings (${shortcuts.join(", ")})`,
    );
    console.log(`palette / shortcuts dialog: ${(p / s).toFixed(2)}`);
  } finally {
    await stack.stop();
  }
}

// A start, a sign-in and fourteen openings; far past that is a hang.
await runBench("palette", 5 * 60_000, main);

// @ts-check
// The agenda pop-up's first opening: a signed-in host started again with its stored token (as every start
// after the first), left to settle, then its tray item clicked as the desktop does; prints the time from
// the click to the agenda's content on screen, beside the same for a second opening after a hide. The
// page notes when it became visible and drew its next frame with its content, on its own clock; a pop-up
// made only at the click is watched from outside instead. Needs a display and the tray watcher (make
// bench runs it under Xvfb).
//
// Environment: BENCH_AGENDA_SETTLE_MS (default 5000), TEMBRIO_HOST.
import { busCall, startWatcher } from "../../tests/gui/lib/bus.mjs";
import {
  HostStack,
  pageState,
  signedIn,
  signInWithToken,
} from "../../tests/gui/lib/host_stack.mjs";
import {
  exists,
  hostBinary,
  watcherBinary,
} from "../../tests/gui/lib/paths.mjs";
import { sleep, waitFor } from "../../tests/gui/lib/proc.mjs";
import { windowsByLabel } from "../../tests/gui/lib/windows.mjs";
import { runBench, verdict } from "../verdicts.mjs";

const settleMs = Number(process.env.BENCH_AGENDA_SETTLE_MS ?? 5000);
const contentSelector = 'main[data-surface="agenda"]';

/** Notes in window.__agendaShownAt the first frame drawn with the content once the page is visible. */
const probe = `
  window.__agendaShownAt = null;
  if (!window.__agendaProbe) {
    window.__agendaProbe = true;
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState !== "visible") return;
      const check = () => {
        if (document.querySelector(${JSON.stringify(contentSelector)}))
          window.__agendaShownAt = performance.timeOrigin + performance.now();
        else requestAnimationFrame(check);
      };
      requestAnimationFrame(() => requestAnimationFrame(check));
    });
  }
  return document.visibilityState;
`;

/** @typedef {import("../../tests/gui/lib/webdriver.mjs").Session} Session */

/**
 * Clicks the tray item and returns the milliseconds to the agenda's content.
 * @param {Session} session @param {() => Promise<unknown>} click @param {string | undefined} agenda
 */
async function opening(session, click, agenda) {
  if (agenda) {
    await session.command("POST", "/window", { handle: agenda });
    await session.executeSync(probe);
  }
  const clickedAt = Date.now();
  await click();
  if (!agenda) {
    await windowsByLabel(
      session,
      (byLabel) => byLabel.agenda?.path === "/agenda",
      "the agenda made at the click",
    );
    // Watched from outside: the content is there once a look finds it.
    const handle = await agendaHandle(session);
    await session.command("POST", "/window", { handle });
    await waitFor(
      async () =>
        (await session.executeSync(
          `return !!document.querySelector(${JSON.stringify(contentSelector)});`,
        ))
          ? true
          : undefined,
      "the agenda's content",
      60_000,
    );
    return Date.now() - clickedAt;
  }
  const shownAt = await waitFor(
    async () =>
      /** @type {number | null} */ (
        await session.executeSync("return window.__agendaShownAt;")
      ) ?? undefined,
    "the agenda's content on screen",
    60_000,
  );
  return shownAt - clickedAt;
}

/** @param {Session} session @returns {Promise<string | undefined>} */
async function agendaHandle(session) {
  const byLabel = await windowsByLabel(
    session,
    (all) => all.main !== undefined,
    "the host's windows",
  );
  return byLabel.agenda?.handle;
}

async function main() {
  if (!exists(hostBinary) || !exists(watcherBinary))
    throw new Error("build the host and the tray watcher first (make build)");
  const stack = await HostStack.start();
  const watcher = await startWatcher(watcherBinary, stack.hostEnv);
  try {
    const token = await stack.standin.signIn();
    const first = await stack.startHost();
    await signInWithToken(first.session, token);
    const mainHandle = /** @type {string} */ (
      await first.session.command("GET", "/window")
    );
    await stack.quitHost(first, mainHandle);
    watcher.items.length = 0;

    const host = await stack.startHost();
    await pageState(host.session, signedIn, "the main window signed in");
    const [item] = await waitFor(
      () => (watcher.items.length > 0 ? watcher.items : undefined),
      "the tray item",
    );
    await sleep(settleMs);
    const click = () =>
      busCall(
        stack.hostEnv,
        /** @type {string} */ (item),
        "/StatusNotifierItem",
        "org.kde.StatusNotifierItem.Activate",
        ["1700", "1050"],
      );
    const made = await agendaHandle(host.session);
    const firstMs = await opening(host.session, click, made);
    const agenda = made ?? (await agendaHandle(host.session));
    // A click on the shown pop-up hides it.
    await click();
    await host.session.command("POST", "/window", { handle: agenda });
    await waitFor(
      async () =>
        (await host.session.executeSync("return document.visibilityState;")) ===
        "hidden"
          ? true
          : undefined,
      "the agenda hidden",
    );
    await sleep(1000);
    const secondMs = await opening(host.session, click, agenda);
    console.log(
      `agenda pop-up: ${made ? "made at start" : "made at the click"}; first tray click to its content ${firstMs.toFixed(0)} ms, ` +
        `second click ${secondMs.toFixed(0)} ms` +
        verdict(
          "agenda",
          "first tray click to the agenda's content (ms)",
          firstMs,
          300,
        ),
    );
  } finally {
    await watcher.stop();
    await stack.stop();
  }
}

await runBench("agenda", 5 * 60_000, main);

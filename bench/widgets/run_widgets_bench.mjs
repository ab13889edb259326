// @ts-check
// The desktop surfaces' cost, side by side in one run: two hosts signed in to stand-ins of their own,
// one with the main window alone, the other with the main window, the agenda pop-up and five widgets
// (every layout). After both have settled, one idle window of BENCH_WIDGETS_SECONDS (default 300, the
// widgets' polling period) is measured on both at once: resident memory of each host's process tree at
// its end, CPU time the tree used during it, and the service requests it made. Prints the surfaces'
// figures against the main window's as ratios, and the requests as counted per five minutes. Needs a
// display and the tray watcher (make bench runs it under Xvfb); the stand-in is TypeScript, so it runs
// under tsx.
//
// Environment: BENCH_WIDGETS_SECONDS, TEMBRIO_HOST.
import { readFileSync } from "node:fs";

import { busCall, startWatcher } from "../../tests/gui/lib/bus.mjs";
import { HostStack, signInWithToken } from "../../tests/gui/lib/host_stack.mjs";
import {
  exists,
  hostBinary,
  watcherBinary,
} from "../../tests/gui/lib/paths.mjs";
import {
  descendants,
  sleep,
  treeResidentKiB,
  waitFor,
} from "../../tests/gui/lib/proc.mjs";
import { windowsByLabel } from "../../tests/gui/lib/windows.mjs";
import { storePreferences } from "../../tests/gui/page_scripts.ts";
import { runBench, verdict } from "../verdicts.mjs";

const seconds = Number(process.env.BENCH_WIDGETS_SECONDS ?? 300);
const fiveMinutes = 300;
const settleMs = 5_000;

const layouts = ["next", "today", "week", "clock", "today"];
const fiveWidgets = layouts.map((layout, i) => ({
  id: i + 1,
  layout,
  mode: i % 2 === 0 ? "desktop" : "top",
  accent: "blue",
  theme: "auto",
}));

/** CPU time (user and system) of a process tree so far, in clock ticks. @param {number} root */
function treeCpuTicks(root) {
  let ticks = 0;
  for (const pid of [root, ...descendants(root)]) {
    try {
      // Fields after the command name (which may hold spaces): utime and stime are the 12th and 13th.
      const fields =
        readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1]?.split(" ") ??
        [];
      ticks += Number(fields[11] ?? 0) + Number(fields[12] ?? 0);
    } catch {
      // ended meanwhile
    }
  }
  return ticks;
}

/** Proportional set size of a process tree (shared pages split among their users), in KiB. @param {number} root */
function treeProportionalKiB(root) {
  let kib = 0;
  for (const pid of [root, ...descendants(root)]) {
    try {
      const match = /^Pss:\s+(\d+) kB$/m.exec(
        readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"),
      );
      kib += match ? Number(match[1]) : 0;
    } catch {
      // ended meanwhile
    }
  }
  return kib;
}

/**
 * One host, signed in, with or without its surfaces, ready to be measured.
 * @param {boolean} surfaces
 */
async function startSetup(surfaces) {
  const stack = await HostStack.start();
  const watcher = await startWatcher(watcherBinary, stack.hostEnv);
  const token = await stack.standin.signIn();
  const host = await stack.startHost();
  await signInWithToken(host.session, token);
  await host.session.executeSync(storePreferences, [
    surfaces
      ? { widgetsEnabled: true, widgets: fiveWidgets }
      : { widgetsEnabled: false, widgets: [] },
  ]);
  await host.session.command("POST", "/refresh", {});
  if (surfaces) {
    const [item] = await waitFor(
      () => (watcher.items.length > 0 ? watcher.items : undefined),
      "the tray item",
    );
    await busCall(
      stack.hostEnv,
      /** @type {string} */ (item),
      "/StatusNotifierItem",
      "org.kde.StatusNotifierItem.Activate",
      ["1700", "1050"],
    );
  }
  await windowsByLabel(
    host.session,
    (byLabel) =>
      byLabel.main?.route === "Home" &&
      (!surfaces ||
        ((byLabel.agenda?.agendaRows.length ?? 0) > 0 &&
          fiveWidgets.every(
            (w) => byLabel[`widget-${w.id}`]?.layout === w.layout,
          ))),
    surfaces
      ? "the main window, the agenda and five widgets"
      : "the main window",
  );
  return {
    stack,
    host,
    async stop() {
      await watcher.stop();
      await stack.stop();
    },
  };
}

/** @param {number} kib */
const mib = (kib) => `${(kib / 1024).toFixed(0)} MiB`;

async function main() {
  if (!exists(hostBinary) || !exists(watcherBinary))
    throw new Error("build the host and the tray watcher first (make build)");
  const alone = await startSetup(false);
  const surfaces = await startSetup(true);
  try {
    await sleep(settleMs);
    const setups = [alone, surfaces];
    for (const s of setups) await s.stack.standin.clearRequests();
    const cpuBefore = setups.map((s) => treeCpuTicks(s.host.pid));
    await sleep(seconds * 1000);
    const cpu = setups.map(
      (s, i) => treeCpuTicks(s.host.pid) - (cpuBefore[i] ?? 0),
    );
    const rss = setups.map((s) => treeResidentKiB(s.host.pid));
    const pss = setups.map((s) => treeProportionalKiB(s.host.pid));
    const requests = await Promise.all(
      setups.map(async (s) => (await s.stack.standin.requests()).length),
    );
    const per5 = requests.map((n) => (n * fiveMinutes) / seconds);

    const ratioOf = (/** @type {number[]} */ pair) =>
      (pair[1] ?? 0) / Math.max(1, pair[0] ?? 0);
    console.log(
      `widgets bench: one idle window of ${seconds} s, both hosts at once`,
    );
    console.log(
      `resident memory: main window alone ${mib(rss[0] ?? 0)}, with the agenda and 5 widgets ${mib(rss[1] ?? 0)}; ratio ${((rss[1] ?? 0) / Math.max(1, rss[0] ?? 0)).toFixed(2)}`,
    );
    console.log(
      `proportional memory: main window alone ${mib(pss[0] ?? 0)}, with the agenda and 5 widgets ${mib(pss[1] ?? 0)}; ratio ${ratioOf(pss).toFixed(2)}` +
        verdict(
          "widgets",
          "memory (PSS), agenda and 5 widgets / main alone",
          ratioOf(pss),
          1.5,
        ),
    );
    console.log(
      `idle CPU (ticks): main window alone ${cpu[0]}, with the agenda and 5 widgets ${cpu[1]}; ratio ${ratioOf(cpu).toFixed(2)}` +
        verdict(
          "widgets",
          `idle CPU over ${seconds} s, agenda and 5 widgets / main alone`,
          ratioOf(cpu),
          2,
        ),
    );
    console.log(
      `service requests per 5 minutes: main window alone ${per5[0]?.toFixed(1)}, with the agenda and 5 widgets ${per5[1]?.toFixed(1)}; ratio ${((per5[1] ?? 0) / Math.max(1, per5[0] ?? 0)).toFixed(2)}`,
    );
  } finally {
    await surfaces.stop();
    await alone.stop();
  }
}

// Two starts, the idle window and the stops.
await runBench("widgets", (seconds + 300) * 1000, main);

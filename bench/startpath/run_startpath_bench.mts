// The web app's start path in one Chromium run: main-thread CPU time from the navigation to the first
// request the page sends to the service, read from the browser's own trace (the top-level tasks of the
// page's main thread, each counted by its thread time, the one under way when the request leaves up to
// that moment), signed in with a stored token and opened on home. The web project of the commit before
// the start path was reworked is built from the repository's history and measured in the same run, rounds
// alternating which goes first; the median of this build must be at most half of that one's. Without that
// history (an exported tree, say) the figure recorded for that commit stands in, and the bench says so.
//
// The engine keeps source positions from the start (a flag of this bench alone). Otherwise the DevTools
// connection the bench drives the browser with, which records each request's initiator stack, makes a
// request sent while the bundle is still being evaluated parse the whole bundle again for its top-level
// frame's positions (70-120 ms on this machine), a cost the program never has without DevTools: the same
// call takes about 1 ms then. Both builds run with the flag.
//
// Run from web/ with the stand-in's tsx (make bench does), so the web project's test support, alias and
// packages are reused.
// Environment: BENCH_ROUNDS (default 7), BENCH_STARTPATH_BEFORE (the earlier commit, default 8829cef).
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser } from "playwright-core";
import { launchChromium } from "../../web/e2e/support/browser";
import { buildLocalApp } from "../../web/e2e/support/buildApp";
import { startStandin } from "../../web/e2e/support/standin";
import { serveFolder } from "../../web/e2e/support/staticServer";
import { exportWeb } from "../earlierWeb.mts";
import { runBench, verdict, withinLimit } from "../verdicts.mjs";

const rounds = Number(process.env.BENCH_ROUNDS ?? 7);
/** The start path before the session restore left the first render. */
const beforeCommit = process.env.BENCH_STARTPATH_BEFORE ?? "8829cef";
/**
 * The median of this bench on that commit (this machine under the other engineers' load, 7 rounds, before
 * the source-position flag below), for a tree without its history; BENCH_STARTPATH_BEFORE_MS gives another
 * machine's own.
 */
const recordedBeforeMs = Number(process.env.BENCH_STARTPATH_BEFORE_MS ?? 1541);
interface TraceEvent {
  name: string;
  ph: string;
  pid: number;
  tid: number;
  ts: number;
  dur?: number;
  tdur?: number;
  args?: { name?: string; data?: { url?: string; frame?: string } };
}

/** Main-thread CPU (ms) before the first service request, from one trace. */
function cpuBeforeFirstRequest(
  events: TraceEvent[],
  serviceUrl: string,
): number {
  const send = events
    .filter(
      (e) =>
        e.name === "ResourceSendRequest" &&
        e.args?.data?.url?.startsWith(serviceUrl),
    )
    .sort((a, b) => a.ts - b.ts)[0];
  if (!send) throw new Error("the trace holds no request to the service");
  const main = (e: TraceEvent) => e.pid === send.pid && e.tid === send.tid;
  const tasks = events.filter(
    (e) => main(e) && e.ph === "X" && e.name === "RunTask" && e.ts <= send.ts,
  );
  let us = 0;
  for (const task of tasks) {
    const end = task.ts + (task.dur ?? 0);
    const thread = task.tdur ?? task.dur ?? 0;
    // The task the request left in counts up to that moment, in proportion.
    us +=
      end <= send.ts
        ? thread
        : (thread * (send.ts - task.ts)) / Math.max(1, task.dur ?? 1);
  }
  return us / 1000;
}

async function once(
  browser: Browser,
  url: string,
  serviceUrl: string,
  token: string,
): Promise<number> {
  const context = await browser.newContext({
    locale: "en-US",
    colorScheme: "light",
  });
  try {
    await context.addInitScript(
      (t) => sessionStorage.setItem("quorvel.api-token", t),
      token,
    );
    const page = await context.newPage();
    await browser.startTracing(page, {
      categories: [
        "devtools.timeline",
        "disabled-by-default-devtools.timeline",
        "toplevel",
      ],
    });
    const sent = page.waitForRequest((r) => r.url().startsWith(serviceUrl), {
      timeout: 60_000,
    });
    await page.goto(url);
    await sent;
    await page.locator('[data-route="Home"]').waitFor({ timeout: 60_000 });
    const trace = await withinLimit(browser.stopTracing(), 60_000, "the trace");
    const { traceEvents } = JSON.parse(trace.toString("utf8")) as {
      traceEvents: TraceEvent[];
    };
    return cpuBeforeFirstRequest(traceEvents, serviceUrl);
  } finally {
    await context.close();
  }
}

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;
const listed = (values: number[]) => values.map((v) => v.toFixed(0)).join(", ");

async function main(): Promise<void> {
  const service = await startStandin();
  const cleanups: (() => Promise<unknown>)[] = [() => service.close()];
  const serve = async (appDir: string) => {
    cleanups.push(() => rm(appDir, { recursive: true, force: true }));
    const app = await serveFolder(appDir);
    cleanups.push(() => app.close());
    service.allowOrigin(new URL(app.url).origin);
    return app.url;
  };
  try {
    const token = await service.signIn();
    const builds: { name: "now" | "before"; url: string }[] = [
      { name: "now", url: await serve(await buildLocalApp(service.url)) },
    ];
    const beforeDir = await mkdtemp(
      join(tmpdir(), "tembrio-startpath-before-"),
    );
    cleanups.push(() => rm(beforeDir, { recursive: true, force: true }));
    try {
      const web = await exportWeb(beforeCommit, beforeDir);
      builds.push({
        name: "before",
        url: await serve(await buildLocalApp(service.url, web)),
      });
    } catch (error) {
      console.log(
        `start path: commit ${beforeCommit} could not be built here (${error instanceof Error ? error.message.split("\n")[0] : String(error)}); ` +
          `its recorded figure stands in`,
      );
    }
    const browser = await launchChromium([
      "--js-flags=--no-enable-lazy-source-positions",
    ]);
    cleanups.push(() => browser.close());

    const samples = { now: [] as number[], before: [] as number[] };
    // Round 0 only warms the browser's caches.
    for (let round = 0; round <= rounds; round += 1) {
      const order = round % 2 ? [...builds].reverse() : builds;
      for (const build of order) {
        const ms = await once(
          browser,
          `${build.url}/index.html#/`,
          `${service.url}/api/`,
          token,
        );
        if (round > 0) samples[build.name].push(ms);
      }
    }
    const now = median(samples.now);
    console.log(
      `start path: main-thread CPU before the first service request, median of ${rounds}: ${now.toFixed(0)} ms ` +
        `(rounds: ${listed(samples.now)})`,
    );
    const measured = samples.before.length > 0;
    const before = measured ? median(samples.before) : recordedBeforeMs;
    console.log(
      measured
        ? `the same on commit ${beforeCommit}, in this run: ${before.toFixed(0)} ms (rounds: ${listed(samples.before)})`
        : `the same recorded on commit ${beforeCommit}: ${before} ms`,
    );
    if (Number.isFinite(before))
      console.log(
        `now / before: ratio ${(now / before).toFixed(2)}` +
          verdict(
            "start path",
            "main-thread CPU before the first request / before",
            now / before,
            0.5,
          ),
      );
  } finally {
    for (const cleanup of cleanups.reverse()) await cleanup().catch(() => {});
  }
}

await runBench("start path", 20 * 60_000, main);

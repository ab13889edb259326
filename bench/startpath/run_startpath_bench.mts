// The web app's start path in one Chromium run: main-thread CPU time from the navigation to the first
// request the page sends to the service, read from the browser's own trace (the top-level tasks of the
// page's main thread, each counted by its thread time, the one under way when the request leaves up to
// that moment), signed in with a stored token and opened on home. Prints the median over the rounds
// against the figure recorded for the start path before it was reworked, which it must halve.
//
// Run from web/ with the stand-in's tsx (make bench does), so the web project's test support, alias and
// packages are reused.
// Environment: BENCH_ROUNDS (default 7).
import { rm } from "node:fs/promises";
import type { Browser } from "playwright-core";
import { launchChromium } from "../../web/e2e/support/browser";
import { buildLocalApp } from "../../web/e2e/support/buildApp";
import { startStandin } from "../../web/e2e/support/standin";
import { serveFolder } from "../../web/e2e/support/staticServer";
import { runBench, verdict, withinLimit } from "../verdicts.mjs";

const rounds = Number(process.env.BENCH_ROUNDS ?? 7);
/**
 * The median of this bench on the start path before the session restore left the first render (commit
 * 8829cef, this machine under the other engineers' load, 7 rounds); BENCH_STARTPATH_BEFORE_MS gives
 * another machine's own.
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

async function main(): Promise<void> {
  const service = await startStandin();
  const cleanups: (() => Promise<unknown>)[] = [() => service.close()];
  try {
    const token = await service.signIn();
    const appDir = await buildLocalApp(service.url);
    cleanups.push(() => rm(appDir, { recursive: true, force: true }));
    const app = await serveFolder(appDir);
    cleanups.push(() => app.close());
    service.allowOrigin(new URL(app.url).origin);
    const browser = await launchChromium();
    cleanups.push(() => browser.close());

    const samples: number[] = [];
    // Round 0 only warms the browser's caches.
    for (let round = 0; round <= rounds; round += 1) {
      const ms = await once(
        browser,
        `${app.url}/index.html#/`,
        `${service.url}/api/`,
        token,
      );
      if (round > 0) samples.push(ms);
    }
    const sorted = [...samples].sort((a, b) => a - b);
    const median = sorted[Math.floor(sorted.length / 2)] ?? NaN;
    console.log(
      `start path: main-thread CPU before the first service request, median of ${rounds}: ${median.toFixed(0)} ms ` +
        `(rounds: ${samples.map((s) => s.toFixed(0)).join(", ")})`,
    );
    if (Number.isFinite(recordedBeforeMs))
      console.log(
        `against the start path before its rework (${recordedBeforeMs} ms): ratio ${(median / recordedBeforeMs).toFixed(2)}` +
          verdict(
            "start path",
            "main-thread CPU before the first request / before",
            median / recordedBeforeMs,
            0.5,
          ),
      );
  } finally {
    for (const cleanup of cleanups.reverse()) await cleanup().catch(() => {});
  }
}

await runBench("start path", 20 * 60_000, main);

// Measures the calendars page against a bare page of the grid library with the same events and options,
// side by side in one Chromium run, and prints the ratios: navigation to the month view's last event
// drawn, and the switch month -> week -> day. The stand-in is filled with 2,000 events in the current
// month. Rounds alternate which page goes first, so a machine that slows down part way favours neither.
//
// Run from web/ with the stand-in's tsx (make bench does), so the web project's test support, alias and
// packages are reused.
// Every wait has a time limit, and a page that does not draw or never asks for the month fails the bench.
// Environment: BENCH_ROUNDS (default 5), BENCH_EVENTS (default 2000), BENCH_CALENDAR_BEFORE (a commit whose
// calendars page is built and measured beside this one in the same run, to show what a change gained).
import { copyFile, mkdir, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { launchChromium } from "../../web/e2e/support/browser";
import { buildLocalApp } from "../../web/e2e/support/buildApp";
import {
  startStandin,
  type RunningStandin,
} from "../../web/e2e/support/standin";
import { serveFolder } from "../../web/e2e/support/staticServer";
import { exportWeb } from "../earlierWeb.mts";
import { firstGridRange } from "../../web/calendar/grid/gridRange";
import { runBench, verdict, withinLimit } from "../verdicts.mjs";

const rounds = Number(process.env.BENCH_ROUNDS ?? 5);
const eventCount = Number(process.env.BENCH_EVENTS ?? 2000);
const viewport = { width: 1400, height: 900 };
const settleLimitMs = 120_000;
const beforeCommit = process.env.BENCH_CALENDAR_BEFORE;
const fullCalendar = resolve(
  import.meta.dirname,
  "../../web/node_modules/@fullcalendar",
);

async function api(
  service: RunningStandin,
  token: string,
  path: string,
  init: RequestInit = {},
) {
  const answer = await fetch(`${service.url}/api/v1/${path}`, {
    ...init,
    headers: {
      Authorization: `Bearer ${token}`,
      Accept: "application/json",
      "Content-Type": "application/json",
      ...init.headers,
    },
  });
  if (!answer.ok)
    throw new Error(
      `${init.method ?? "GET"} ${path}: ${answer.status} ${await answer.text()}`,
    );
  return ((await answer.json()) as { data: unknown }).data;
}

/** A deterministic month of meetings across the writable accounts, a tenth of them all-day. */
async function fillMonth(
  service: RunningStandin,
  token: string,
): Promise<void> {
  const accounts = (await api(service, token, "me/calendar-accounts")) as {
    id: number;
    provider: string;
  }[];
  const writable = accounts.filter((a) =>
    ["google", "microsoft", "icloud"].includes(a.provider),
  );
  const now = new Date();
  const days = new Date(now.getFullYear(), now.getMonth() + 1, 0).getDate();
  let seed = 7;
  const next = () =>
    (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const bodies = Array.from({ length: eventCount }, (_, i) => {
    const day = 1 + Math.floor(next() * days);
    const allDay = i % 10 === 0;
    const start = new Date(
      now.getFullYear(),
      now.getMonth(),
      day,
      7 + Math.floor(next() * 12),
      next() < 0.5 ? 0 : 30,
    );
    const end = new Date(
      start.getTime() + (30 + 15 * Math.floor(next() * 4)) * 60_000,
    );
    const date = (d: Date) =>
      `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    return {
      calendar_account_id: writable[i % writable.length]!.id,
      all_day: allDay,
      starts_at: allDay ? date(start) : start.toISOString(),
      ends_at: allDay
        ? date(new Date(start.getTime() + 86_400_000))
        : end.toISOString(),
      title: `Meeting ${i + 1}`,
      location: null,
      timezone: Intl.DateTimeFormat().resolvedOptions().timeZone,
      attendees: [],
      travel_minutes: null,
      with_meeting: false,
    };
  });
  for (let i = 0; i < bodies.length; i += 8)
    await Promise.all(
      bodies.slice(i, i + 8).map((body) =>
        api(service, token, "me/events", {
          method: "POST",
          body: JSON.stringify(body),
        }),
      ),
    );
}

/** The bare page and the grid library's browser builds, in a folder of their own. */
async function floorFolder(): Promise<string> {
  const dir = await mkdtemp(join(tmpdir(), "tembrio-calendar-floor-"));
  await mkdir(join(dir, "fc"));
  await copyFile(
    join(import.meta.dirname, "floor.html"),
    join(dir, "index.html"),
  );
  for (const name of [
    "core",
    "daygrid",
    "timegrid",
    "list",
    "multimonth",
    "interaction",
  ])
    await copyFile(
      join(fullCalendar, name, "index.global.min.js"),
      join(dir, "fc", `${name}.js`),
    );
  await copyFile(
    join(fullCalendar, "core/locales/en-gb.global.min.js"),
    join(dir, "fc", "en-gb.js"),
  );
  return dir;
}

const eventElements = (page: Page, viewClass: string) =>
  page.evaluate(
    (cls) =>
      (
        document.querySelector("[data-calendar-grid]")?.shadowRoot ?? document
      ).querySelectorAll(`.${cls} .fc-event`).length,
    viewClass,
  );

/**
 * Milliseconds since navigation started when the frame that shows `count` event elements of the view has
 * been drawn: the start of the next frame. Read on the page's own frames, so a page that builds its
 * elements inside a frame callback and one that builds them between frames are both timed once their
 * frame is drawn, not at whichever check happened to come first.
 */
async function drawnAt(
  page: Page,
  viewClass: string,
  count: number,
): Promise<number> {
  return withinLimit(
    page.evaluate(
      // No named functions inside: the page gets this as text, without the runner's helpers.
      async ([cls, n]) => {
        // The page draws its grid in a shadow root of its own, the bare page in the document.
        while (
          (
            document.querySelector("[data-calendar-grid]")?.shadowRoot ??
            document
          ).querySelectorAll(`.${cls} .fc-event`).length < n
        )
          await new Promise((resolve) => requestAnimationFrame(resolve));
        // The frame that shows them is drawn when the next one starts.
        return new Promise<number>((resolve) => requestAnimationFrame(resolve));
      },
      [viewClass, count] as const,
    ),
    120_000,
    `${count} events drawn in ${viewClass}`,
  );
}

interface Subject {
  name: "page" | "bare" | "before";
  url: string;
  /** Switches the shown grid to a view the way the user's action would. */
  switchTo(page: Page, view: "week" | "day"): Promise<void>;
}

// The month both pages ask for, in the browser's zone (the page's display zone is the system's here).
const monthRange = firstGridRange("month", new Date());
const monthQuery = new URLSearchParams({
  start: monthRange.start.toISOString(),
  end: monthRange.end.toISOString(),
}).toString();

const views = {
  month: "fc-dayGridMonth-view",
  week: "fc-timeGridWeek-view",
  day: "fc-timeGridDay-view",
} as const;

interface Sample {
  load: number;
  /** From the month's events arriving to their last one drawn: the grid's share of the load. */
  draw: number;
  switch: number;
}

async function measure(
  browser: Browser,
  subject: Subject,
  token: string,
  counts: Record<keyof typeof views, number>,
): Promise<Sample> {
  const context = await browser.newContext({ viewport, locale: "en-GB" });
  await context.addInitScript(
    ({ token }) => {
      sessionStorage.setItem("quorvel.api-token", token);
      localStorage.setItem(
        "persist:root",
        JSON.stringify({
          preferences: JSON.stringify({
            calendarView: "month",
            theme: "light",
          }),
          _persist: JSON.stringify({ version: 2, rehydrated: true }),
        }),
      );
    },
    { token },
  );
  try {
    const page = await context.newPage();
    await page.goto(subject.url, { waitUntil: "commit" });
    const load = await drawnAt(page, views.month, counts.month);
    // The month's own answer: the page's desktop alerts ask for the coming weeks' events too, and that
    // answer is not what the grid draws.
    const arrived = await page.evaluate(
      ([drawn, query]) => {
        const ends = performance
          .getEntriesByType("resource")
          .filter((e) => e.name.includes(`/api/v1/me/events?${query}`))
          .map((e) => (e as PerformanceResourceTiming).responseEnd)
          .filter((end) => end <= drawn);
        return ends.length ? Math.max(...ends) : undefined;
      },
      [load, monthQuery] as const,
    );
    if (arrived === undefined)
      throw new Error(
        `${subject.name}: drew the month without its events answer (${monthQuery})`,
      );
    let switching = 0;
    for (const view of ["week", "day"] as const) {
      const begin = await page.evaluate(() => performance.now());
      await subject.switchTo(page, view);
      switching += (await drawnAt(page, views[view], counts[view])) - begin;
    }
    return { load, draw: load - arrived, switch: switching };
  } finally {
    await context.close();
  }
}

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2
    ? sorted[mid]!
    : (sorted[mid - 1]! + sorted[mid]!) / 2;
};

async function main(): Promise<void> {
  const service = await startStandin();
  const cleanups: (() => Promise<unknown>)[] = [() => service.close()];
  try {
    const token = await service.signIn();
    process.stdout.write(`filling the stand-in with ${eventCount} events… `);
    await fillMonth(service, token);
    console.log("done");
    const appDir = await buildLocalApp(service.url);
    cleanups.push(() => rm(appDir, { recursive: true, force: true }));
    const app = await serveFolder(appDir);
    cleanups.push(() => app.close());
    // Both pages read the service from origins of their own, which it admits only when named.
    service.allowOrigin(new URL(app.url).origin);
    const floorDir = await floorFolder();
    cleanups.push(() => rm(floorDir, { recursive: true, force: true }));
    const floor = await serveFolder(floorDir);
    cleanups.push(() => floor.close());
    service.allowOrigin(new URL(floor.url).origin);
    const browser = await launchChromium();
    cleanups.push(() => browser.close());

    // The same road as the menu, the shortcuts and the palette: an app command.
    const appCommand: Subject["switchTo"] = (page, view) =>
      page.evaluate((v) => {
        window.dispatchEvent(
          new CustomEvent("tembrio:command", {
            detail: `calendar.view.${v}`,
          }),
        );
      }, view);
    const subjects: Subject[] = [
      {
        name: "page",
        url: `${app.url}/index.html#/calendars`,
        switchTo: appCommand,
      },
      {
        name: "bare",
        url: `${floor.url}/index.html?${new URLSearchParams({ api: service.url, token })}`,
        switchTo: (page, view) =>
          page.evaluate((v) => {
            (
              window as unknown as {
                benchCalendar: { changeView(v: string): void };
              }
            ).benchCalendar.changeView(
              v === "week" ? "timeGridWeek" : "timeGridDay",
            );
          }, view),
      },
    ];

    if (beforeCommit) {
      const beforeDir = await mkdtemp(
        join(tmpdir(), "tembrio-calendar-before-"),
      );
      cleanups.push(() => rm(beforeDir, { recursive: true, force: true }));
      const beforeApp = await buildLocalApp(
        service.url,
        await exportWeb(beforeCommit, beforeDir),
      );
      cleanups.push(() => rm(beforeApp, { recursive: true, force: true }));
      const before = await serveFolder(beforeApp);
      cleanups.push(() => before.close());
      service.allowOrigin(new URL(before.url).origin);
      subjects.push({
        name: "before",
        url: `${before.url}/index.html#/calendars`,
        switchTo: appCommand,
      });
    }

    // What "drawn" means: the element counts of the bare page once it has settled, view by view.
    const counts = await settledCounts(browser, subjects[1]!);
    console.log(
      `events drawn: month ${counts.month}, week ${counts.week}, day ${counts.day}`,
    );

    const samples: Record<Subject["name"], Sample[]> = {
      page: [],
      bare: [],
      before: [],
    };
    for (let round = 0; round <= rounds; round += 1) {
      const order = round % 2 ? [...subjects].reverse() : subjects;
      for (const subject of order) {
        const sample = await measure(browser, subject, token, counts);
        // Round 0 only warms the browser's caches.
        if (round > 0) samples[subject.name].push(sample);
      }
    }
    const show = (ms: number) => `${ms.toFixed(0)} ms`;
    for (const key of ["load", "draw", "switch"] as const) {
      const page = median(samples.page.map((s) => s[key]));
      const bare = median(samples.bare.map((s) => s[key]));
      const label = {
        load: "navigation to the month's last event",
        draw: "  of it, the month's events arriving to drawn",
        switch: "switch month -> week -> day",
      }[key];
      const target = { load: 1.5, draw: undefined, switch: 1.2 }[key];
      const shown =
        target === undefined
          ? ""
          : verdict("calendars", `${label}, page / bare`, page / bare, target);
      const earlier = median(samples.before.map((s) => s[key]));
      console.log(
        `${label}: page ${show(page)}, bare ${show(bare)}, ratio ${(page / bare).toFixed(2)}${shown}` +
          (beforeCommit
            ? `; the page of ${beforeCommit}: ${show(earlier)}, ratio ${(earlier / bare).toFixed(2)}`
            : ""),
      );
    }
  } finally {
    for (const cleanup of cleanups.reverse()) await cleanup().catch(() => {});
  }
}

async function settledCounts(
  browser: Browser,
  bare: Subject,
): Promise<Record<keyof typeof views, number>> {
  const context = await browser.newContext({ viewport, locale: "en-GB" });
  const page = await context.newPage();
  const settle = async (cls: string) => {
    const deadline = Date.now() + settleLimitMs;
    let last = -1;
    while (Date.now() < deadline) {
      await page.waitForTimeout(500);
      const now = await eventElements(page, cls);
      if (now > 0 && now === last) return now;
      last = now;
    }
    throw new Error(
      `the bare page drew no settled number of ${cls} within ${settleLimitMs / 1000} s (last ${last})`,
    );
  };
  await page.goto(bare.url);
  const month = await settle(views.month);
  await bare.switchTo(page, "week");
  const week = await settle(views.week);
  await bare.switchTo(page, "day");
  const day = await settle(views.day);
  await context.close();
  return { month, week, day };
}

// The fill, the build of the page and every round.
await runBench("calendars", 20 * 60_000, main);

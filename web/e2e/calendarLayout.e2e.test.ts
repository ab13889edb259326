import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { setUpDemoSuite } from "./support/demoSuite";

// The calendars page's layout as measured in Chromium on the demo account: columns that line up, crowded
// days kept to their cells, one form of event times, short and overlapping events each readable and
// clickable, the agenda opened at today with its conflict bar.

const { suite, token, api } = setUpDemoSuite();
const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;

async function openCalendars(view: string, size: { width: number; height: number }, locale = "en-US") {
  const context = await suite.newContext({ locale, viewport: size });
  const persisted = JSON.stringify({
    preferences: JSON.stringify({ calendarView: view, theme: "system", desktopAlerts: { reminders: false } }),
    _persist: JSON.stringify({ version: 2, rehydrated: true }),
  });
  await context.addInitScript(
    ({ token, persisted }) => {
      if (!sessionStorage.getItem("tembrio.e2e-seeded")) {
        sessionStorage.setItem("quorvel.api-token", token);
        localStorage.setItem("persist:root", persisted);
        sessionStorage.setItem("tembrio.e2e-seeded", "1");
      }
    },
    { token: token(), persisted },
  );
  const page = await context.newPage();
  await page.goto(suite.pageUrl("#/calendars"));
  // A crowded day's extra events are drawn hidden behind its more link.
  await page.locator(".fc-event").first().waitFor({ state: "attached" });
  return page;
}

/** "YYYY-MM-DD" of a local date, as the grid writes it in its cells' data-date. */
const dateKey = (d: Date) =>
  `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;

/** A day of this month away from today's week, so a crowded day is not the one the other tests read. */
function crowdedDay(): Date {
  const today = new Date();
  const day = new Date(today.getFullYear(), today.getMonth(), today.getDate() > 15 ? 5 : 25, 0, 0);
  return day;
}

async function addEvents(day: Date, times: [number, number, number][], title: (i: number) => string) {
  const [account] = await api<{ id: number; provider: string }[]>("me/calendar-accounts");
  for (const [i, [hour, minute, length]] of times.entries()) {
    const start = new Date(day.getFullYear(), day.getMonth(), day.getDate(), hour, minute);
    await api<CalendarEvent>("me/events", {
      method: "POST",
      body: JSON.stringify({
        calendar_account_id: account!.id,
        all_day: false,
        title: title(i),
        starts_at: start.toISOString(),
        ends_at: new Date(start.getTime() + length * 60_000).toISOString(),
        timezone: zone,
      }),
    });
  }
}

/** The grid's host: the grid draws in its shadow root. */
const gridHost = (page: Page) => page.locator("[data-calendar-grid]");

/** Left and right edges of the month's header cells and of one body week's cells. */
const columnEdges = (page: Page) =>
  gridHost(page).evaluate((host) => {
    const grid = host.shadowRoot!;
    const edges = (cells: Element[]) =>
      cells.map((c) => {
        const r = c.getBoundingClientRect();
        return [Math.round(r.left), Math.round(r.right)];
      });
    return {
      header: edges([...grid.querySelectorAll(".fc-col-header-cell")]),
      body: edges([...grid.querySelectorAll(".fc-daygrid-body tr:first-child td.fc-daygrid-day")]),
    };
  });

const slow = { timeout: 120_000 };

describe("the month view", slow, () => {
  it("lines its columns up with the header and keeps a crowded day to its cell, its more link opening the day", async () => {
    const day = crowdedDay();
    await addEvents(
      day,
      Array.from(
        { length: 18 },
        (_, i) => [8 + Math.floor(i / 2), (i % 2) * 30, 30] as [number, number, number],
      ),
      (i) => `Crowded ${i + 1}`,
    );
    const page = await openCalendars("month", { width: 900, height: 600 });
    await page.getByText("Crowded 1", { exact: true }).first().waitFor({ state: "attached" });
    for (const width of [900, 1280, 1600, 1920]) {
      await page.setViewportSize({ width, height: width === 900 ? 600 : 800 });
      await expect.poll(() => columnEdges(page).then((e) => e.body.length)).toBe(7);
      const { header, body } = await columnEdges(page);
      expect({ width, body }).toEqual({ width, body: header });
    }
    await page.setViewportSize({ width: 900, height: 600 });
    // Every week of the month shows: no row stretched past the grid.
    const weeksShown = () =>
      gridHost(page).evaluate((host) => {
        const root = host.shadowRoot!;
        const grid = root.querySelector(".fc-daygrid-body")!.closest(".fc-scroller")!;
        const bottom = grid.getBoundingClientRect().bottom;
        const rows = [...root.querySelectorAll(".fc-daygrid-body tr")];
        return rows.length >= 4 && rows.every((row) => row.getBoundingClientRect().bottom <= bottom + 1);
      });
    await expect.poll(weeksShown).toBe(true);

    const dateText = dateKey(day);
    const more = page.locator(`td[data-date="${dateText}"] .fc-daygrid-more-link`);
    expect(await more.textContent()).toMatch(/^\+\d+ more$/);
    await more.click();
    await page.locator(`.fc-timeGridDay-view [data-date="${dateText}"]`).first().waitFor();
    expect(await page.locator(".fc-popover").count()).toBe(0);
  });

  it.each([
    ["en-US", /^(?:1?\d|2[0-3]):[0-5]\d$/],
    ["es-MX", /^(?:1?\d|2[0-3]):[0-5]\d$/],
  ])("writes every event time in one form (%s)", async (locale, form) => {
    const page = await openCalendars("month", { width: 1280, height: 800 }, locale);
    const times = await page.locator(".fc-daygrid-event .fc-event-time").allTextContents();
    expect(times.length).toBeGreaterThan(10);
    expect(times.filter((t) => !form.test(t))).toEqual([]);
  });
});

describe("short and overlapping events", slow, () => {
  it("show one line each, side by side, and each takes its own click", async () => {
    const page = await openCalendars("day", { width: 1280, height: 800 });
    // The demo's stand-up (15 minutes) with the block its rule holds in the work calendar at the same time.
    const standUp = page.locator(".fc-timegrid-event").filter({ hasText: "Daily stand-up" }).first();
    const block = page.locator(".fc-timegrid-event").filter({ hasText: "Busy" }).first();
    await standUp.waitFor();
    const boxes = [(await standUp.boundingBox())!, (await block.boundingBox())!];
    const [a, b] = boxes.sort((x, y) => x.x - y.x) as [(typeof boxes)[0], (typeof boxes)[0]];
    // side by side, neither over the other
    expect(a.x + a.width).toBeLessThanOrEqual(b.x + 1);
    for (const event of [standUp, block]) {
      const lines = await event.evaluate((el) => {
        const frame = el.querySelector(".fc-event-main-frame")!;
        const box = el.getBoundingClientRect();
        const parts = [...frame.querySelectorAll(".fc-event-time, .fc-event-title")].map((p) =>
          p.getBoundingClientRect(),
        );
        return {
          tops: parts.map((p) => Math.round(p.top)),
          inside: parts.every((p) => p.bottom <= box.bottom + 1 && p.top >= box.top - 1),
        };
      });
      // one line: time and title side by side, within half a pixel's rounding
      expect(Math.max(...lines.tops) - Math.min(...lines.tops)).toBeLessThanOrEqual(1);
      expect(lines.inside).toBe(true);
    }
    for (const [event, title] of [
      [standUp, "Daily stand-up"],
      [block, "Busy"],
    ] as const) {
      await event.click();
      await expect.poll(() => page.evaluate(() => window.location.hash)).toMatch(/^#\/events\/\d+$/);
      await page.getByRole("heading", { name: title }).first().waitFor();
      await page.goBack();
      await page.locator(".fc-timegrid-event").first().waitFor();
    }
  });
});

describe("the overlap tooltip", slow, () => {
  it.each(["month", "week", "agenda"])(
    "names the overlap on every marked event and on no other (%s)",
    async (view) => {
      await addEvents(
        new Date(),
        [
          [14, 0, 60],
          [14, 30, 60],
        ],
        (i) => `Clash ${i + 1}`,
      );
      const page = await openCalendars(view, { width: 1280, height: 800 });
      await page.getByText("Clash 2").first().waitFor({ state: "attached" });
      const titles = await gridHost(page).evaluate((host) =>
        [...host.shadowRoot!.querySelectorAll<HTMLElement>(".fc-event")].map((el) => ({
          marked: el.classList.contains("qx-conflict"),
          title: el.getAttribute("title"),
        })),
      );
      expect(titles.filter((t) => t.marked).length).toBeGreaterThanOrEqual(2);
      expect(titles.some((t) => !t.marked)).toBe(true);
      const wrong = titles.filter((t) => t.title !== (t.marked ? "Overlaps another meeting" : null));
      expect(wrong).toEqual([]);
    },
  );
});

describe("the agenda", slow, () => {
  it("opens at today, and marks a conflict with a bar inside the row's left edge", async () => {
    const today = new Date();
    await addEvents(
      today,
      [
        [12, 0, 60],
        [12, 30, 60],
      ],
      (i) => `Overlap ${i + 1}`,
    );
    const page = await openCalendars("agenda", { width: 1280, height: 600 });
    await page.getByText("Overlap 1").waitFor();
    // The first day standing at the top of the list's scroller is today.
    const firstDayShown = () =>
      gridHost(page).evaluate((host) => {
        const days = [...host.shadowRoot!.querySelectorAll<HTMLElement>(".fc-list-day[data-date]")];
        const top = days[0]!.closest(".fc-scroller")!.getBoundingClientRect().top;
        return days.find((d) => d.getBoundingClientRect().top >= top - 1)?.dataset.date;
      });
    await expect.poll(firstDayShown).toBe(dateKey(today));
    const row = page.locator(".fc-list-event").filter({ hasText: "Overlap 1" });
    const mark = await row.evaluate((tr) => {
      const danger = getComputedStyle(document.documentElement).getPropertyValue("--danger");
      const probe = document.createElement("span");
      probe.style.color = danger;
      document.body.append(probe);
      const dangerRgb = getComputedStyle(probe).color;
      probe.remove();
      const first = tr.querySelector("td")!;
      return {
        dangerRgb,
        bar: getComputedStyle(first).boxShadow,
        others: [...tr.querySelectorAll("td")].slice(1).map((td) => getComputedStyle(td).boxShadow),
        outline: `${getComputedStyle(tr).outlineStyle} ${getComputedStyle(tr).outlineColor}`,
      };
    });
    expect(mark.bar).toBe(`${mark.dangerRgb} 3px 0px 0px 0px inset`);
    expect(mark.others.every((s) => s === "none")).toBe(true);
    expect(mark.outline).toBe(`solid ${mark.dangerRgb}`);
  });
});

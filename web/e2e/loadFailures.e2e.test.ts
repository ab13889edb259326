import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { setUpDemoSuite } from "./support/demoSuite";
import { expectAccessible, standinControl, storeTokenOnFirstLoad } from "./support/signedInApp";

// Every page with the stand-in failing its main request once: the page says it could not load, nothing on
// it claims to be empty, and it passes the accessibility check. English in the light theme at the large
// size, Spanish in the dark theme at the small one, the two side by side: each failure is set for both.

const { suite, token } = setUpDemoSuite();

type Language = "en-US" | "es-MX";

function catalogueText(language: Language, section: string, key: string): string {
  const file = resolve(import.meta.dirname, `../core/i18n/locales/${language}/${section}.json`);
  let node: unknown = JSON.parse(readFileSync(file, "utf8"));
  for (const part of key.split(".")) node = (node as Record<string, unknown>)[part];
  if (typeof node !== "string") throw new Error(`no text ${section}.${key} in ${language}`);
  // A text with a value in it is matched by what comes before the value.
  return node.split("{{")[0]!;
}

/** What a page says when it has nothing to show: never while its data did not load. */
const emptyTexts: readonly [string, string][] = [
  ["booking", "list.emptyUpcoming"],
  ["booking", "emptyTitle"],
  ["invitations", "emptyTitle"],
  ["calendarBlocks", "emptyTitle"],
  ["review", "emptyTitle"],
  ["home", "empty.title"],
  ["calendars", "emptyTitle"],
  ["events", "noAccountTitle"],
  ["events", "reminders.modeDefaultOff"],
  ["search", "empty"],
];

interface FailingPage {
  hash: string;
  /** The request below /api/v1/ that fails. */
  request: string;
  /** How many of its first requests fail: more than one where another part of the frame asks too. */
  times?: number;
  /** What opens the part that makes the request, once the page is shown. */
  open?: (page: Page, language: Language) => Promise<void>;
  /** The failure's text where it is not the shared failed-load card's. */
  failed?: [section: string, key: string];
}

const pages: FailingPage[] = [
  { hash: "#/", request: "me/insights" },
  // The alert engine reads the events beside the grid.
  { hash: "#/calendars", request: "me/events", times: 2 },
  { hash: "#/accounts", request: "me/calendar-accounts" },
  // The frame's badge asks first; the page, loaded when first shown, asks again after a failed answer.
  { hash: "#/booking/invitations", request: "me/invitations", times: 2 },
  { hash: "#/review", request: "me/events/review" },
  {
    hash: "#/",
    request: "me/availability",
    open: async (page, language) =>
      page.getByRole("button", { name: catalogueText(language, "availability", "open") }).click(),
  },
  {
    hash: "#/search",
    request: "me/events/search",
    open: async (page, language) =>
      page.getByRole("searchbox", { name: catalogueText(language, "search", "placeholder") }).fill("sync"),
    failed: ["search", "failed"],
  },
  { hash: "#/settings", request: "me/linked-accounts" },
  { hash: "#/booking", request: "me/booking-links" },
  { hash: "#/booking/bookings", request: "me/bookings" },
  { hash: "#/booking/profile", request: "me/booking-profile" },
  { hash: "#/settings/calendar-blocks", request: "me/calendar-blocks" },
  { hash: "#/settings/calendar-blocks/rule", request: "me/calendar-blocks/calendars" },
  { hash: "#/events/new", request: "me/calendar-accounts" },
];

const looks = [
  { language: "en-US", scheme: "light", viewport: { width: 1280, height: 800 }, axe: false },
  { language: "es-MX", scheme: "dark", viewport: { width: 900, height: 600 }, axe: true },
] as const;

/** How many failures of the page's request the stand-in still holds; then it holds none. */
async function takeFaultsLeft(): Promise<number> {
  const answer = await fetch(`${suite.service.url}/__control/faults`);
  const left = ((await answer.json()) as { data: { times?: number }[] }).data;
  await fetch(`${suite.service.url}/__control/faults`, { method: "DELETE" });
  return left.reduce((sum, fault) => sum + (fault.times ?? 0), 0);
}

async function openLook(look: (typeof looks)[number]) {
  const context = await suite.newContext({
    locale: look.language,
    colorScheme: look.scheme,
    viewport: look.viewport,
  });
  await storeTokenOnFirstLoad(context, token());
  // The month view: the week view's empty time grid is a scrolling region without a focus stop of its
  // own, a fault of the grid in any week without events, not of the failure shown above it.
  await context.addInitScript(() => {
    if (!localStorage.getItem("persist:root"))
      localStorage.setItem(
        "persist:root",
        JSON.stringify({
          preferences: JSON.stringify({ calendarView: "month", theme: "system" }),
          _persist: JSON.stringify({ version: 2, rehydrated: true }),
        }),
      );
  });
  return { ...look, context, page: await context.newPage() };
}

async function visit(look: Awaited<ReturnType<typeof openLook>>, shown: FailingPage, load: number) {
  const { page, language } = look;
  const where = `${shown.hash} ${shown.request} (${language})`;
  // A whole new document, so no answer cached by the one before counts.
  await page.goto(suite.pageUrl(shown.hash).replace("#", `?load=${load}#`), { waitUntil: "commit" });
  await shown.open?.(page, language);
  const [section, key] = shown.failed ?? ["common", "loadFailed"];
  await page
    .getByText(catalogueText(language, section, key))
    .first()
    .waitFor({ timeout: 30_000 })
    .catch(async (error: unknown) => {
      const shownText = await page.locator("body").innerText();
      const log = (await suite.service.requests()).filter((r) => r.path.endsWith(shown.request));
      throw new Error(`${where}: ${String(error)}\n${shownText.slice(0, 1000)}\n${JSON.stringify(log)}`);
    });
  const text = await page.locator("body").innerText();
  const empty = emptyTexts.map(([s, k]) => catalogueText(language, s, k));
  expect(
    empty.filter((claim) => text.includes(claim)),
    where,
  ).toEqual([]);
  expect(await page.evaluate(() => document.documentElement.dataset.theme), where).toBe(look.scheme);
  // The check is the costly part: once per page, in the Spanish dark look at the small size.
  if (look.axe) await expectAccessible(page);
}

describe("every page whose main request fails", () => {
  it("says it could not load and never that it is empty, in both looks", { timeout: 240_000 }, async () => {
    // The suite closes one context after the test; the other is closed here.
    const opened = await Promise.all(looks.map(openLook));
    try {
      for (const [index, shown] of pages.entries()) {
        const times = (shown.times ?? 1) * opened.length;
        await standinControl(suite, "faults", { method: "GET", path: shown.request, status: 500, times });
        await Promise.all(opened.map((look) => visit(look, shown, index)));
        // The failures shown are that request's: each look took at least one.
        expect(await takeFaultsLeft(), shown.request).toBeLessThanOrEqual(times - opened.length);
      }
    } finally {
      await Promise.all(opened.map((look) => look.context.close()));
    }
  });
});

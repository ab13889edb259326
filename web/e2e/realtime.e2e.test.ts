import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { seriousAxeViolations } from "./support/axe";
import { setUpBrowserSuite } from "./support/browserSuite";

// Real-time updates in Chromium against the stand-in: the page holds a WebSocket to the stand-in's real-time
// server, and a change made by another device of the same user reaches the shown page without a reload.

const suite = setUpBrowserSuite({
  afterEachTest: async (service) => {
    await service.fetchJson("/__control/seed", { method: "POST", body: "{}" });
    pageToken = await service.signIn();
  },
});
let pageToken: string;

beforeAll(async () => {
  pageToken = await suite.service.signIn();
});

const withToken = (token: string) => ({ headers: { Authorization: `Bearer ${token}` } });

/** Sockets subscribed per channel, as the stand-in counts them. */
async function subscriptions(): Promise<Record<string, number>> {
  const { body } = await suite.service.fetchJson("/__control/realtime");
  return (body as { data: { channels: Record<string, number> } }).data.channels;
}

/** Opens the calendars page signed in, and waits until its window listens on the user's channel. */
async function openCalendars(): Promise<{ page: Page; channel: string }> {
  const context = await suite.newContext({ locale: "en-US", viewport: { width: 1400, height: 1000 } });
  await context.addInitScript((token) => {
    if (!sessionStorage.getItem("tembrio.e2e-seeded")) {
      sessionStorage.setItem("quorvel.api-token", token);
      sessionStorage.setItem("tembrio.e2e-seeded", "1");
    }
  }, pageToken);
  const page = await context.newPage();
  await page.goto(suite.pageUrl("#/calendars"));
  await page.locator(".fc-event").first().waitFor();
  const me = await suite.service.fetchJson("/api/v1/auth/me", withToken(pageToken));
  const channel = `private-users.${(me.body as { data: { id: number } }).data.id}`;
  await expect.poll(async () => (await subscriptions())[channel] ?? 0, { timeout: 15_000 }).toBe(1);
  // Survives only as long as the document does: a reload would lose it.
  await page.evaluate(() => Object.assign(window, { __sameDocument: true }));
  return { page, channel };
}

const sameDocument = (page: Page) => page.evaluate(() => "__sameDocument" in window);

// A real browser through page loads on a machine other builds may share.
const slow = { timeout: 120_000 };

describe("real-time updates", slow, () => {
  it("an event renamed on another device shows on the open page without a reload", async () => {
    const { page } = await openCalendars();
    const otherDevice = await suite.service.signIn();
    const start = new Date();
    start.setHours(0, 0, 0, 0);
    const query = new URLSearchParams({
      start: start.toISOString(),
      end: new Date(start.getTime() + 86_400_000).toISOString(),
    });
    const listed = await suite.service.fetchJson(`/api/v1/me/events?${query}`, withToken(otherDevice));
    const event = (listed.body as { data: { id: number; title: string }[] }).data.find(
      (e) => e.title === "Customer call",
    )!;

    const renamed = await suite.service.fetchJson(`/api/v1/me/events/${event.id}`, {
      method: "PATCH",
      body: JSON.stringify({ title: "Customer call, moved by phone" }),
      ...withToken(otherDevice),
    });
    expect(renamed.status).toBe(200);

    await page.locator(".fc-event").filter({ hasText: "Customer call, moved by phone" }).first().waitFor();
    expect(await sameDocument(page)).toBe(true);
    expect(await seriousAxeViolations(page)).toEqual([]);
  });

  it("signing out closes the page's subscription", async () => {
    const { page, channel } = await openCalendars();
    await suite.service.revoke(pageToken);
    // The next request with the revoked token answers 401, which ends the session in the page.
    await suite.service.fetchJson("/__control/broadcast", {
      method: "POST",
      body: JSON.stringify({ channel, event: "calendar.synced" }),
    });
    await page.waitForURL(/#\/login$/, { timeout: 15_000 });
    await expect.poll(async () => (await subscriptions())[channel] ?? 0, { timeout: 15_000 }).toBe(0);
  });
});

import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { setUpDemoSuite } from "./support/demoSuite";
import { expectAccessible, openSignedIn, standinControl } from "./support/signedInApp";

// The frame when the service cannot be reached or fails, in Chromium against the stand-in: the
// connection is refused in the browser itself, so the stand-in keeps its data while it is "down".

const { suite, token } = setUpDemoSuite();

const texts = {
  unreachable: "Tembrio can't reach its service right now. It keeps trying and catches up by itself.",
  network: "We couldn't reach the server. Check your connection.",
  server: "The server couldn't complete the request. Please try again in a moment.",
  ended: "Your session has ended. Please sign in again.",
};

/** Reminders off: a demo meeting's banner would otherwise sit over the page. */
const quietPreferences = JSON.stringify({
  preferences: JSON.stringify({ calendarView: "week", theme: "light", desktopAlerts: { reminders: false } }),
  _persist: JSON.stringify({ version: 2, rehydrated: true }),
});

async function refuseService(page: Page): Promise<void> {
  await page.context().route(`${suite.service.url}/**`, (route) => route.abort("connectionrefused"));
}
const restoreService = (page: Page) => page.context().unroute(`${suite.service.url}/**`);

const unreachableLine = (page: Page) => page.locator('[data-notice="service-unreachable"]');

describe("a service that cannot be reached", { timeout: 120_000 }, () => {
  it("is said once in the frame, and the calendars come back by themselves when it answers", async () => {
    const page = await openSignedIn(suite, token(), "#/", async (context) => {
      await context.addInitScript((persisted) => {
        if (!localStorage.getItem("persist:root")) localStorage.setItem("persist:root", persisted);
      }, quietPreferences);
      await context.route(`${suite.service.url}/**`, (route) => route.abort("connectionrefused"));
    });
    await page.getByText(texts.network).waitFor({ timeout: 20_000 });
    await expect.poll(() => unreachableLine(page).textContent(), { timeout: 20_000 }).toBe(texts.unreachable);
    expect(await page.getByText(texts.unreachable).count()).toBe(1);
    for (const colorScheme of ["light", "dark"] as const) {
      await page.emulateMedia({ colorScheme });
      await expectAccessible(page);
    }

    // The calendars page opened while the service is out of reach has nothing to show...
    await page.getByRole("link", { name: "Calendars", exact: true }).first().click();
    await page.locator(".fc").first().waitFor();
    expect(await page.locator(".fc-event").count()).toBe(0);
    await suite.service.clearRequests();
    await restoreService(page);
    // ...and fills by itself: no press, no focus change; the probe finds the service and the page's
    // requests go again.
    await page.locator(".fc-event").first().waitFor({ timeout: 20_000 });
    await expect.poll(() => unreachableLine(page).textContent()).toBe("");
    const requests = await suite.service.requests();
    expect(requests.some((r) => r.path === "/api/v1/me/events" && r.status === 200)).toBe(true);

    // A second outage is told again, and ends again.
    await refuseService(page);
    await page.evaluate(() => window.dispatchEvent(new Event("focus")));
    await expect.poll(() => unreachableLine(page).textContent(), { timeout: 20_000 }).toBe(texts.unreachable);
    await restoreService(page);
    await expect.poll(() => unreachableLine(page).textContent(), { timeout: 20_000 }).toBe("");
  });
});

describe("a service that answers with a failure", { timeout: 120_000 }, () => {
  it("is not blamed on the user's network, and draws no unreachable line", async () => {
    await standinControl(suite, "faults", { path: "me/insights", status: 500 });
    const page = await openSignedIn(suite, token(), "#/");
    await page.getByText(texts.server).waitFor();
    expect(await page.getByText(texts.network).count()).toBe(0);
    expect(await unreachableLine(page).textContent()).toBe("");
  });

  it("ending the session drops to the sign-in page with one word why", async () => {
    const page = await openSignedIn(suite, token(), "#/");
    await page.getByRole("heading", { level: 1, name: /^Hi/ }).waitFor();
    await suite.service.revoke(token());
    await page.evaluate(() => window.dispatchEvent(new Event("focus")));
    await page.getByText(texts.ended).waitFor({ timeout: 20_000 });
    await expect.poll(() => page.evaluate(() => window.location.hash)).toBe("#/login");
    expect(await page.getByText(texts.ended).count()).toBe(1);
  });
});

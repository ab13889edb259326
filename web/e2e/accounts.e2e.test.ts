import type { Locator, Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { seriousAxeViolations } from "./support/axe";
import { setUpBrowserSuite } from "./support/browserSuite";
import { storeTokenOnFirstLoad } from "./support/signedInApp";

// Every test starts from the demo data; seeding anew also ends the test's session.
const suite = setUpBrowserSuite({
  afterEachTest: async (service) => {
    await service.fetchJson("/__control/seed", { method: "POST" });
  },
});
let token: string;

beforeEach(async () => {
  token = await suite.service.signIn();
});

async function openAccounts(): Promise<Page> {
  const context = await suite.newContext({ locale: "en-US", colorScheme: "light" });
  await storeTokenOnFirstLoad(context, token);
  const page = await context.newPage();
  await page.goto(suite.pageUrl("#/accounts"));
  await page.getByRole("heading", { level: 1, name: "Connected accounts" }).waitFor();
  return page;
}

/** The card whose label is the account's e-mail or subscription name. */
const card = (page: Page, label: string): Locator =>
  page.locator("[data-account]").filter({ has: page.getByText(label, { exact: true }) });

async function serviceAccounts(): Promise<{ email: string; color: string }[]> {
  const { body } = await suite.service.fetchJson("/api/v1/me/calendar-accounts", {
    headers: { Authorization: `Bearer ${token}` },
  });
  return (body as { data: { email: string; color: string }[] }).data;
}

describe("accounts page", { timeout: 60_000 }, () => {
  it("shows one card per connected account and passes the accessibility check", async () => {
    const page = await openAccounts();
    await expect.poll(() => page.locator("[data-account]").count()).toBe((await serviceAccounts()).length);
    await expect
      .poll(() =>
        card(page, "alex.rivera@example.com")
          .getByText(/^Synced at /)
          .count(),
      )
      .toBe(1);
    await card(page, "alex.rivera@example.com").getByRole("button", { name: "Calendars" }).click();
    await page.getByRole("switch", { name: "Birthdays" }).waitFor();
    await card(page, "alex.rivera@example.com").getByRole("button", { name: "Change color" }).click();
    expect(await seriousAxeViolations(page)).toEqual([]);
  });

  it("subscribes to a feed, shows its calendar, then disconnects it", async () => {
    const page = await openAccounts();
    await page.getByRole("button", { name: "Subscribe to a calendar (.ics link)" }).click();
    const dialog = page.getByRole("dialog");
    const link = dialog.getByLabel("Calendar link");

    await link.fill("http://example.com/plain.ics");
    await dialog.getByRole("button", { name: "Subscribe" }).click();
    await dialog.getByText("Paste a link that starts with https:// or webcal://").waitFor();
    await page.mouse.move(0, 0);
    expect(await seriousAxeViolations(page)).toEqual([]);

    const feed = new URL("/feeds/five-a-side.ics", suite.service.url);
    await link.fill(`webcal://${feed.host}${feed.pathname}`);
    await dialog.getByRole("button", { name: "Subscribe" }).click();
    await dialog.waitFor({ state: "detached" });
    await page.getByText("Connected Five-a-side league").waitFor();

    const subscription = card(page, "Five-a-side league");
    await subscription.getByRole("button", { name: "Calendars" }).click();
    const calendar = subscription.getByRole("switch", { name: /Five-a-side league/ });
    await calendar.waitFor();
    expect(await calendar.isDisabled()).toBe(true);

    await subscription.getByRole("button", { name: "Disconnect" }).click();
    const alert = page.getByRole("alertdialog");
    await alert.getByRole("heading", { name: "Disconnect Five-a-side league?" }).waitFor();
    await alert.getByRole("button", { name: "Disconnect" }).click();
    await expect.poll(() => subscription.count()).toBe(0);
    expect((await serviceAccounts()).map((a) => a.email)).not.toContain("Five-a-side league");
  });

  it("starts connecting Outlook in the browser with a one-use address", async () => {
    const page = await openAccounts();
    const opened = page.context().waitForEvent("page");
    await page.getByRole("button", { name: "Connect Outlook" }).click();
    expect((await opened).url()).toMatch(/\/desktop\/oauth\/microsoft\/connect\?ticket=./);
    await page.getByText("Continue in your browser. When you're done, we'll bring you back here.").waitFor();
  });

  it("syncs an account, then says when it was asked too often", async () => {
    const page = await openAccounts();
    const sync = card(page, "alex@contoso.example").getByRole("button", { name: "Sync now" });
    await sync.click();
    await page.getByText("Syncing your events").waitFor();
    await expect.poll(() => sync.isEnabled()).toBe(true);
    await sync.click();
    await page.getByText("You synced a moment ago. Try again in a minute.").waitFor();
  });

  it("hides a calendar and recolours an account, and the service keeps both", async () => {
    const page = await openAccounts();
    const google = card(page, "alex.rivera@example.com");
    await google.getByRole("button", { name: "Calendars" }).click();
    const birthdays = google.getByRole("switch", { name: "Birthdays" });
    await google.getByText("Birthdays", { exact: true }).click();
    await expect.poll(() => birthdays.isChecked()).toBe(false);

    await google.getByRole("button", { name: "Change color" }).click();
    await google.getByRole("option").nth(4).click();
    await google.getByRole("button", { name: "Save color" }).click();
    await expect.poll(() => google.getByRole("button", { name: "Save color" }).count()).toBe(0);
    await expect
      .poll(async () => (await serviceAccounts()).find((a) => a.email === "alex.rivera@example.com")?.color)
      .toBe("#9b6bdf");

    await page.reload();
    await card(page, "alex.rivera@example.com").getByRole("button", { name: "Calendars" }).click();
    const reloaded = card(page, "alex.rivera@example.com").getByRole("switch", { name: "Birthdays" });
    await reloaded.waitFor();
    expect(await reloaded.isChecked()).toBe(false);
    const swatch = await card(page, "alex.rivera@example.com")
      .getByRole("button", { name: "Change color" })
      .evaluate((button) => getComputedStyle(button).backgroundColor);
    expect(swatch).toBe("rgb(155, 107, 223)");
  });
});

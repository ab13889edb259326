import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { setUpBrowserSuite } from "./support/browserSuite";
import { expectAccessible, storeTokenOnFirstLoad, standinControl } from "./support/signedInApp";

// Sharing free time and holding busy time across calendars, in Chromium against the stand-in's demo
// account at 09:00 of a demo day (nothing before the stand-up at 09:30, three meetings from 10:00).

const nine = new Date();
nine.setHours(9, 0, 0, 0);

const suite = setUpBrowserSuite();
let token: string;

beforeAll(async () => {
  await standinControl(suite, "clock", { now: nine.toISOString() });
  await standinControl(suite, "seed", { now: nine.toISOString() });
  token = await suite.service.signIn();
});
afterAll(async () => {
  await standinControl(suite, "clock", { now: null });
});

async function openApp(hash: string): Promise<Page> {
  const context = await suite.newContext({
    locale: "en-US",
    colorScheme: "light",
    viewport: { width: 1400, height: 1000 },
  });
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await context.clock.setFixedTime(nine);
  await storeTokenOnFirstLoad(context, token);
  const page = await context.newPage();
  await page.goto(suite.pageUrl(hash));
  return page;
}

describe("free and busy time", { timeout: 90_000 }, () => {
  it("copies today's availability from the calendars page", async () => {
    const page = await openApp("#/calendars");
    await page.getByRole("button", { name: "Copy availability" }).click();
    const dialog = page.getByRole("dialog", { name: "Copy my availability" });
    await dialog.getByRole("radio", { name: "Today" }).click();
    await dialog.getByText("Working hours only", { exact: true }).click();
    const preview = dialog.getByRole("status");
    await preview.getByText(/12:00 AM$/).waitFor();
    await expectAccessible(page);

    await dialog.getByRole("button", { name: "Copy" }).click();
    await page.getByText("Availability copied").waitFor();
    await dialog.waitFor({ state: "detached" });
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    // One line for today: free from the opening minute, and the evening free to midnight.
    expect(copied).toMatch(
      /^My availability \(.+, GMT[+-]\d\d:\d\d\):\n• \w{3} \w{3} \d{1,2}: 9:00 AM–.+–12:00 AM$/,
    );
    expect(copied.split("\n")).toHaveLength(2);
  });

  it("makes a block rule from the settings page and shows its blocks on the calendars page", async () => {
    const page = await openApp("#/settings");
    await page.getByRole("button", { name: /^Calendar blocking/ }).click();
    await page.getByRole("heading", { level: 1, name: "Calendar blocking" }).waitFor();
    await page.getByText("When I have a meeting in").first().waitFor();
    await page.getByRole("button", { name: "New blocking" }).last().click();

    await page.getByRole("heading", { level: 1, name: "New blocking" }).waitFor();
    // The work account's calendar is the first "Calendar"; this computer's comes last.
    await page.getByRole("radio", { name: "Calendar" }).first().check({ force: true });
    await page.getByRole("checkbox", { name: "Family" }).check({ force: true });
    await page.getByRole("radio", { name: "Other text" }).click();
    await page.getByRole("textbox", { name: "Block text" }).fill("Held");
    await expectAccessible(page);
    await page.getByRole("button", { name: "Save" }).click();
    await page.getByText("Blocking created. It will show in your calendars in a few seconds.").waitFor();
    await page.getByRole("heading", { level: 1, name: "Calendar blocking" }).waitFor();
    await page.getByText("Shows as: Held").waitFor();
    await expectAccessible(page);

    await page.goto(suite.pageUrl("#/calendars"));
    const today = (title: string) =>
      page.locator(".fc-timegrid-col.fc-day-today .fc-event").filter({ hasText: title }).first();
    await today("Held").waitFor();
    const top = async (title: string) => (await today(title).boundingBox())!.y;
    expect(await top("Held")).toBeCloseTo(await top("Customer call"), 0);
  });
});

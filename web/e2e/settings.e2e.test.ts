import ICAL from "ical.js";
import type { Locator, Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { seriousAxeViolations } from "./support/axe";
import { setUpBrowserSuite } from "./support/browserSuite";

// The settings page and the time-zone page against the stand-in's demo account, as a user goes through
// them: each change is seen where it takes effect (the whole app, the calendar grid, the event form, the
// feed that another calendar application reads).

const suite = setUpBrowserSuite({
  afterEachTest: async (service) => {
    await service.fetchJson("/__control/seed", { method: "POST" });
    token = await service.signIn();
  },
});
let token: string;

beforeAll(async () => {
  token = await suite.service.signIn();
});

// The browser's zone is the test process's own, the zone the stand-in's demo "today" is seeded in.
const deviceZone = Intl.DateTimeFormat().resolvedOptions().timeZone;

async function openApp(hash: string, view = "week"): Promise<Page> {
  const context = await suite.newContext({
    locale: "en-US",
    colorScheme: "light",
    timezoneId: deviceZone,
    viewport: { width: 1400, height: 1000 },
  });
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const persisted = JSON.stringify({
    preferences: JSON.stringify({ calendarView: view, theme: "light" }),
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
    { token, persisted },
  );
  const page = await context.newPage();
  await page.goto(suite.pageUrl(hash));
  return page;
}

async function openSettings(): Promise<Page> {
  const page = await openApp("#/settings");
  await page.getByRole("heading", { level: 1, name: "Settings" }).waitFor();
  // The linked accounts have loaded once the password row shows.
  await page.getByText("Password", { exact: true }).waitFor();
  return page;
}

async function expectAccessible(page: Page): Promise<void> {
  await page.mouse.move(0, 0);
  expect(await seriousAxeViolations(page)).toEqual([]);
}

async function me(): Promise<{ notifications: Record<string, unknown> }> {
  const { body } = await suite.service.fetchJson("/api/v1/auth/me", {
    headers: { Authorization: `Bearer ${token}` },
  });
  return (body as { data: { notifications: Record<string, unknown> } }).data;
}

const offsetMinutes = (zone: string, at = Date.now()): number => {
  const parts = new Intl.DateTimeFormat("en-US", {
    timeZone: zone,
    hourCycle: "h23",
    year: "numeric",
    month: "numeric",
    day: "numeric",
    hour: "numeric",
    minute: "numeric",
  }).formatToParts(at);
  const field = (type: string) => Number(parts.find((p) => p.type === type)!.value);
  const wall = Date.UTC(field("year"), field("month") - 1, field("day"), field("hour") % 24, field("minute"));
  return Math.round((wall - (at - (at % 60_000))) / 60_000);
};

const dateIn = (zone: string) => new Intl.DateTimeFormat("en-CA", { timeZone: zone }).format(new Date());

/**
 * A zone one to three hours from the device's whose date is the device's today, so the day view still
 * opens on the day of today's daytime events: east of it, except late in the day, when that is tomorrow.
 */
function zoneAnHourOrTwoAway(): { zone: string; city: string; hours: number } {
  const candidates = [
    ["Europe/Madrid", "Madrid"],
    ["Europe/Athens", "Athens"],
    ["Asia/Dubai", "Dubai"],
    ["America/New_York", "New York"],
    ["America/Sao_Paulo", "Sao Paulo"],
    ["Asia/Kolkata", "Kolkata"],
    ["Asia/Tokyo", "Tokyo"],
  ] as const;
  const today = dateIn(deviceZone);
  for (const [zone, city] of candidates) {
    const hours = (offsetMinutes(zone) - offsetMinutes(deviceZone)) / 60;
    if (Math.abs(hours) >= 1 && Math.abs(hours) <= 3 && dateIn(zone) === today) return { zone, city, hours };
  }
  throw new Error(`no candidate zone an hour or two from ${deviceZone} on the same date`);
}

const todaysEvent = (page: Page, title: string): Locator =>
  page.locator(".fc-timegrid-col.fc-day-today .fc-event").filter({ hasText: title }).first();

async function hourHeight(page: Page): Promise<number> {
  const slot = page.locator('.fc-timegrid-slot-lane[data-time="10:00:00"]');
  const next = page.locator('.fc-timegrid-slot-lane[data-time="11:00:00"]');
  return (await next.boundingBox())!.y - (await slot.boundingBox())!.y;
}

const top = async (event: Locator) => (await event.boundingBox())!.y;

// Each test walks a whole road through several pages: room for a loaded machine.
describe("the settings page", { timeout: 90_000 }, () => {
  it("shows its sections and passes the accessibility check, as does the time-zone page", async () => {
    const page = await openSettings();
    for (const heading of ["Linked accounts", "Notifications", "Appearance", "Language", "Time zone"])
      await page.getByRole("heading", { level: 2, name: heading }).waitFor();
    expect(await page.getByRole("switch", { name: /Daily summary/ }).isChecked()).toBe(true);
    await page.getByRole("button", { name: "Link Google" }).waitFor();
    await expectAccessible(page);

    await page.getByRole("button", { name: "Time zone" }).click();
    await page.getByRole("heading", { level: 1, name: "Time zone" }).waitFor();
    await page.getByRole("switch", { name: "Use the device time zone" }).click({ force: true });
    await page.getByRole("searchbox", { name: "Search city or region" }).waitFor();
    await expect.poll(() => page.locator("[data-zone]").count()).toBe(477);
    await expectAccessible(page);
  });

  it("switches the whole app's language", async () => {
    const page = await openSettings();
    await page
      .getByRole("radio", { name: "Español" })
      .or(page.getByRole("button", { name: "Español" }))
      .click();
    await page.getByRole("heading", { level: 1, name: "Ajustes" }).waitFor();
    await page.getByRole("link", { name: "Calendarios" }).waitFor();
    await page.getByRole("heading", { level: 2, name: "Notificaciones" }).waitFor();
    await page.getByRole("button", { name: "Cerrar sesión" }).waitFor();
    await page.getByRole("link", { name: "Calendarios" }).click();
    await page.getByRole("button", { name: "Hoy" }).first().waitFor();

    await page.goBack();
    await page
      .getByRole("radio", { name: "English" })
      .or(page.getByRole("button", { name: "English" }))
      .click();
    await page.getByRole("heading", { level: 1, name: "Settings" }).waitFor();
  });

  it("moves the calendar's events to a chosen time zone, and back with the device zone", async () => {
    const { city, hours } = zoneAnHourOrTwoAway();
    const page = await openApp("#/calendars", "day");
    const event = () => todaysEvent(page, "Roadmap workshop");
    await event().waitFor();
    const before = await top(event());
    const hour = await hourHeight(page);

    await page.getByRole("link", { name: "Settings" }).click();
    await page.getByRole("button", { name: "Time zone" }).click();
    await page.getByRole("switch", { name: "Use the device time zone" }).click({ force: true });
    await page.getByRole("searchbox", { name: "Search city or region" }).fill(city.toLowerCase());
    await page.getByRole("button", { name: new RegExp(`^${city}`) }).click();
    expect(
      await page.getByRole("button", { name: new RegExp(`^${city}`) }).getAttribute("aria-pressed"),
    ).toBe("true");

    await page.getByRole("link", { name: "Calendars" }).click();
    await expect
      .poll(async () => ((await top(event())) - before) / hour, { timeout: 20_000 })
      .toBeCloseTo(hours, 1);

    await page.getByRole("link", { name: "Settings" }).click();
    await page.getByRole("button", { name: "Time zone" }).getByText(city).waitFor();
    await page.getByRole("button", { name: "Time zone" }).click();
    await page.getByRole("switch", { name: "Use the device time zone" }).click({ force: true });
    await page.getByRole("link", { name: "Calendars" }).click();
    await expect
      .poll(async () => ((await top(event())) - before) / hour, { timeout: 20_000 })
      .toBeCloseTo(0, 1);
  });

  it("sets the default reminders that a new event then takes", async () => {
    const page = await openSettings();
    const chips = page.getByRole("group", { name: "Reminder before each event" });
    await chips.getByRole("button", { name: "10 min" }).click();
    await chips.getByRole("button", { name: "30 min" }).click();
    await chips.getByRole("button", { name: "1 day" }).click();
    await expect.poll(async () => (await me()).notifications.reminder_minutes).toEqual([1440, 30]);
    await page.getByText("We'll alert you 1 day and 30 min before").waitFor();

    await page.getByRole("link", { name: "Calendars" }).click();
    await page.getByRole("button", { name: "New event" }).first().click();
    await page.getByRole("heading", { name: "New event" }).waitFor();
    const defaults = page.getByRole("radio", { name: /^As in Settings: / });
    expect(await defaults.isChecked()).toBe(true);
    // The form opens at the next full hour; when that is midnight, the 30-minute reminder falls on the
    // previous day and so reads as a day before.
    const startsAtMidnight = new Date().getHours() === 23;
    expect(await defaults.textContent()).toMatch(
      startsAtMidnight ? /1 day before.*1 day before/ : /1 day before.*30 min before/,
    );
  });

  it("hands out the private feed, which the stand-in serves as iCalendar text, until revoked", async () => {
    const page = await openSettings();
    await page.getByRole("button", { name: "Get link" }).click();
    const shown = page.locator("[data-feed-link]");
    await shown.waitFor();
    const webcal = (await shown.textContent())!;
    expect(webcal).toMatch(/^webcal:\/\/127\.0\.0\.1:\d+\/feeds\/private\/[\w-]+\.ics$/);
    await page.getByRole("button", { name: "Copy link" }).click();
    await page.getByText("Link copied").waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(webcal);
    await expectAccessible(page);

    const feedUrl = webcal.replace(/^webcal:/, "http:");
    const feed = await fetch(feedUrl);
    expect(feed.headers.get("content-type")).toBe("text/calendar; charset=utf-8");
    const calendar = new ICAL.Component(ICAL.parse(await feed.text()));
    const titles = calendar.getAllSubcomponents("vevent").map((e) => new ICAL.Event(e).summary);
    expect(titles).toContain("Roadmap workshop");

    await page.getByRole("button", { name: "Revoke link" }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Revoke link" }).click();
    await page.getByText("Link revoked").waitFor();
    await page.getByRole("button", { name: "Get link" }).waitFor();
    expect((await fetch(feedUrl)).status).toBe(404);
  });

  it("refuses a webhook that is not https, then connects and removes one", async () => {
    const page = await openSettings();
    const field = page.getByRole("textbox", { name: "Webhook address" });
    expect(await field.getAttribute("placeholder")).toBe("https://my-home.example.com/api/webhook/tembrio");
    // Text the browser itself takes for no address at all gets the same message, not a silent refusal.
    for (const refused of ["not a url", "http://ha.local/api/webhook/x"]) {
      await field.fill(refused);
      await page.getByRole("button", { name: "Save" }).click();
      await page.getByText("The URL must start with https://").waitFor();
    }
    await expectAccessible(page);

    await field.fill("https://ha.example.com/api/webhook/x");
    await page.getByRole("button", { name: "Save" }).click();
    await page.getByText("Saved", { exact: true }).waitFor();
    await page.getByText("Connected", { exact: true }).waitFor();
    expect(await field.inputValue()).toBe("");
    expect((await me()).notifications.home_assistant).toBe(true);

    await page.getByRole("button", { name: "Remove" }).click();
    await page.getByText("Not connected", { exact: true }).waitFor();
    await expect.poll(async () => (await me()).notifications.home_assistant).toBe(false);
  });

  it("signs out to the sign-in page", async () => {
    const page = await openSettings();
    await page.getByRole("button", { name: "Sign out" }).click();
    await page.locator('[data-route="Login"]').waitFor();
    const { status } = await suite.service.fetchJson("/api/v1/auth/me", {
      headers: { Authorization: `Bearer ${token}` },
    });
    expect(status).toBe(401);
  });
});

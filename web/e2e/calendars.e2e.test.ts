import type { BrowserContextOptions, Locator, Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { seriousAxeViolations } from "./support/axe";
import { setUpBrowserSuite } from "./support/browserSuite";

// The calendars page in Chromium against the stand-in's demo account: the grid needs real layout.

// Every test starts from the demo data as seeded, with no faults and an empty request log.
const suite = setUpBrowserSuite({
  afterEachTest: async (service) => {
    await control("seed", "POST");
    token = await service.signIn();
    await service.clearRequests();
  },
});
let token: string;

beforeAll(async () => {
  token = await suite.service.signIn();
});

interface LoggedRequest {
  method: string;
  path: string;
  query: Record<string, string>;
  status: number;
  body: unknown;
}

async function control(path: string, method = "GET", body?: unknown): Promise<unknown> {
  const answer = await fetch(`${suite.service.url}/__control/${path}`, {
    method,
    ...(body === undefined
      ? {}
      : { headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) }),
  });
  return ((await answer.json()) as { data: unknown }).data;
}

/** The id of today's event with that title, as the service lists it. */
async function eventIdToday(title: string): Promise<number> {
  const start = new Date();
  start.setHours(0, 0, 0, 0);
  const end = new Date(start.getTime() + 86_400_000);
  const query = new URLSearchParams({ start: start.toISOString(), end: end.toISOString() });
  const answer = await fetch(`${suite.service.url}/api/v1/me/events?${query}`, {
    headers: { Authorization: `Bearer ${token}`, Accept: "application/json" },
  });
  const { data } = (await answer.json()) as { data: { id: number; title: string }[] };
  return data.find((e) => e.title === title)!.id;
}

const loggedRequests = async () => (await control("requests")) as LoggedRequest[];

interface Start {
  view?: string;
  locale?: string;
  context?: BrowserContextOptions;
}

/**
 * What a previous run stored: the view, and reminders off, as a demo meeting's reminder would otherwise put
 * the meeting banner over the toolbar, and the alert engine would ask for the events of its own.
 */
function persistedPreferences(view: string): string {
  return JSON.stringify({
    preferences: JSON.stringify({ calendarView: view, theme: "light", desktopAlerts: { reminders: false } }),
    _persist: JSON.stringify({ version: 2, rehydrated: true }),
  });
}

/** Opens "/calendars" signed in, with the view a previous run stored. */
async function openCalendars(start: Start = {}): Promise<Page> {
  const context = await suite.newContext({
    locale: start.locale ?? "en-US",
    viewport: { width: 1400, height: 1000 },
    ...start.context,
  });
  const persisted = persistedPreferences(start.view ?? "week");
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
  await page.goto(suite.pageUrl("#/calendars"));
  await page.locator(".fc-event").first().waitFor();
  return page;
}

const viewSelect = (page: Page) => page.getByRole("button", { name: /Calendars/ }).filter({ hasText: /./ });

async function chooseView(page: Page, label: string): Promise<void> {
  await page.locator('button[aria-label="Calendars"], [aria-label="Calendars"] button').first().click();
  await page.getByRole("option", { name: label, exact: true }).click();
}

/** An event of today's column in a time grid, by title. */
const todaysEvent = (page: Page, title: string): Locator =>
  page.locator(".fc-timegrid-col.fc-day-today .fc-event").filter({ hasText: title }).first();

async function dragBy(page: Page, event: Locator, dy: number): Promise<void> {
  const box = (await event.boundingBox())!;
  const x = box.x + box.width / 2;
  const y = box.y + Math.min(box.height / 2, 8);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x, y + 10, { steps: 3 });
  await page.mouse.move(x, y + dy, { steps: 8 });
  await page.mouse.up();
}

/** Pixels of one hour in the time grid. */
async function hourHeight(page: Page): Promise<number> {
  const slot = page.locator('.fc-timegrid-slot-lane[data-time="10:00:00"]');
  const next = page.locator('.fc-timegrid-slot-lane[data-time="11:00:00"]');
  return (await next.boundingBox())!.y - (await slot.boundingBox())!.y;
}

const top = async (event: Locator) => (await event.boundingBox())!.y;

// The machine may be shared with other builds: these drive a real browser through several page loads.
const slow = { timeout: 120_000 };

describe("views", slow, () => {
  it.each([
    ["Day", "day", "fc-timeGridDay-view"],
    ["Month", "month", "fc-dayGridMonth-view"],
    ["Year", "year", "fc-multiMonthYear-view"],
    ["Agenda", "agenda", "fc-listMonth-view"],
    ["Week", "week", "fc-timeGridWeek-view"],
  ])("%s is shown, stored and shown again after a reload", async (label, stored, viewClass) => {
    const page = await openCalendars({ view: stored === "week" ? "month" : "week" });
    await chooseView(page, label);
    await page.locator(`.${viewClass}`).waitFor();
    await expect
      .poll(() =>
        page.evaluate(() => JSON.parse(JSON.parse(localStorage.getItem("persist:root")!).preferences)),
      )
      .toMatchObject({ calendarView: stored });
    await page.reload();
    await page.locator(`.${viewClass} .fc-event`).first().waitFor();
    expect(await viewSelect(page).first().textContent()).toContain(label);
    // Both themes: the check switches the look itself.
    expect(await seriousAxeViolations(page)).toEqual([]);
  });

  it("weeks start on Sunday in the en-gb grid locale, and the period title names the week", async () => {
    const page = await openCalendars({ locale: "en-GB" });
    const headers = await page.locator(".fc-col-header-cell").allTextContents();
    expect(headers).toHaveLength(7);
    expect(headers[0]).toMatch(/^Sun /);
    expect(headers[6]).toMatch(/^Sat /);
    expect(await page.getByTestId("period-title").textContent()).toMatch(/\d/);
  });

  it("a narrower view shows the events as the service has them now, not as the month drew them", async () => {
    const page = await openCalendars({ view: "month" });
    // Today's events, in the month's cell or the week's column.
    const todays = (view: string, title: string | RegExp) =>
      page.locator(`.${view} .fc-day-today .fc-event-title`).filter({ hasText: title });
    await todays("fc-dayGridMonth-view", /^Customer call$/)
      .first()
      .waitFor();
    const start = new Date();
    start.setHours(0, 0, 0, 0);
    const query = new URLSearchParams({
      start: start.toISOString(),
      end: new Date(start.getTime() + 86_400_000).toISOString(),
    });
    const headers = { Authorization: `Bearer ${token}`, Accept: "application/json" };
    const listed = (await (
      await fetch(`${suite.service.url}/api/v1/me/events?${query}`, { headers })
    ).json()) as { data: { id: number; title: string; starts_at: string; ends_at: string }[] };
    const [event, ...others] = listed.data.filter((e) => e.title === "Customer call");
    const renamed = await fetch(`${suite.service.url}/api/v1/me/events/${event!.id}`, {
      method: "PATCH",
      headers: { ...headers, "Content-Type": "application/json" },
      body: JSON.stringify({
        all_day: false,
        starts_at: event!.starts_at,
        ends_at: event!.ends_at,
        location: null,
        title: "Customer call, renamed",
        timezone: "UTC",
        with_meeting: true,
      }),
    });
    expect(renamed.status).toBe(200);

    await chooseView(page, "Week");
    await todays("fc-timeGridWeek-view", "Customer call, renamed").waitFor();
    // Another meeting of today may bear the same title: those the service still lists, no more.
    expect(await todays("fc-timeGridWeek-view", /^Customer call$/).count()).toBe(others.length);
  });

  it("a day link opens that day and stores the day view", async () => {
    const page = await openCalendars({ view: "month" });
    await page.locator(".fc-day-today a.fc-daygrid-day-number").click();
    await page.locator(".fc-timeGridDay-view .fc-day-today").first().waitFor();
    expect(await viewSelect(page).first().textContent()).toContain("Day");
  });
});

describe("moving events", slow, () => {
  it("a drop cancelled in the question goes back to its place and nothing is sent", async () => {
    const page = await openCalendars();
    const event = todaysEvent(page, "Roadmap workshop");
    const before = await top(event);
    await dragBy(page, event, 2 * (await hourHeight(page)));
    const dialog = page.getByRole("dialog");
    await expect
      .poll(() => dialog.getByRole("heading").textContent())
      .toMatch(/^Move “Roadmap workshop” to /);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => top(todaysEvent(page, "Roadmap workshop"))).toBeCloseTo(before, 0);
    expect((await loggedRequests()).filter((r) => r.method === "PATCH")).toEqual([]);
  });

  it("a failed move puts the event back with a toast; a confirmed one sends the new times and keeps the meeting", async () => {
    const page = await openCalendars();
    const event = () => todaysEvent(page, "Customer call");
    const before = await top(event());
    const hour = await hourHeight(page);
    const id = await eventIdToday("Customer call");
    const failure = { errors: [{ title: "Outlook is not answering." }] };
    await control("faults", "POST", {
      path: `me/events/${id}`,
      method: "PATCH",
      status: 502,
      body: failure,
      times: 1,
    });
    await dragBy(page, event(), 2 * hour);
    await page.getByRole("dialog").getByRole("button", { name: "Move", exact: true }).click();
    await page.getByText("Outlook is not answering.").waitFor();
    await expect.poll(() => top(event())).toBeCloseTo(before, 0);

    await dragBy(page, event(), 2 * hour);
    await page.getByRole("dialog").getByRole("button", { name: "Move", exact: true }).click();
    await page.getByText(/^Moved to 1:05/).waitFor();
    await expect.poll(() => top(event())).toBeCloseTo(before + 2 * hour, 0);
    const patches = (await loggedRequests()).filter((r) => r.method === "PATCH");
    expect(patches.map((r) => r.status)).toEqual([502, 200]);
    const body = patches[1]!.body as Record<string, unknown>;
    expect(body).toMatchObject({
      all_day: false,
      title: "Customer call",
      location: null,
      with_meeting: true,
    });
    expect(body).not.toHaveProperty("scope");
    expect(body).not.toHaveProperty("attendees");
    expect(Date.parse(body.ends_at as string) - Date.parse(body.starts_at as string)).toBe(55 * 60_000);
  });

  it("an occurrence of a series asks this or series and sends that scope", async () => {
    const page = await openCalendars();
    const event = todaysEvent(page, "Daily stand-up");
    await dragBy(page, event, await hourHeight(page));
    const dialog = page.getByRole("dialog");
    await dialog.getByText("Change only this event or every event in the series?").waitFor();
    await dialog.getByRole("button", { name: "Only this event" }).click();
    await page.getByText(/^Moved to /).waitFor();
    const [patch] = (await loggedRequests()).filter((r) => r.method === "PATCH");
    expect(patch).toMatchObject({ status: 200, body: { scope: "this", with_meeting: true } });
  });

  it("a read-only event cannot be dragged and its menu has no edit or delete", async () => {
    const page = await openCalendars({ view: "week" });
    const gym = page.locator(".fc-timegrid-event").filter({ hasText: "Gym" }).first();
    const before = await top(gym);
    await dragBy(page, gym, 2 * (await hourHeight(page)));
    await page.waitForTimeout(300);
    expect(await page.getByRole("dialog").count()).toBe(0);
    expect(await top(gym)).toBeCloseTo(before, 0);
    await gym.click({ button: "right" });
    const menu = page.getByRole("menu", { name: "Gym" });
    expect(await menu.getByRole("menuitem").allTextContents()).toEqual(["View details"]);
  });
});

describe("context menu", slow, () => {
  it("lists the event's actions in order and runs the chosen one", async () => {
    const page = await openCalendars();
    await todaysEvent(page, "Customer call").click({ button: "right" });
    const menu = page.getByRole("menu", { name: "Customer call" });
    expect(await menu.getByRole("menuitem").allTextContents()).toEqual([
      "View details",
      "Join",
      "Open in Outlook",
      "Edit",
      "Delete event",
    ]);
    expect(await seriousAxeViolations(page)).toEqual([]);
    // The meeting address is served here: nothing leaves the machine.
    await page.context().route("https://meet.example.com/**", (route) => route.fulfill({ body: "meeting" }));
    const popup = page.context().waitForEvent("page");
    await menu.getByRole("menuitem", { name: "Join" }).click();
    expect((await popup).url()).toBe("https://meet.example.com/customer");
    expect(await menu.count()).toBe(0);

    await todaysEvent(page, "Customer call").click({ button: "right" });
    await page.getByRole("menuitem", { name: "Delete event" }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByRole("heading", { name: "Delete “Customer call”?" }).waitFor();
    await dialog.getByText(/^It's deleted in Outlook too/).waitFor();
    await dialog.getByRole("button", { name: "Cancel" }).click();

    await todaysEvent(page, "Customer call").click({ button: "right" });
    await page.getByRole("menuitem", { name: "View details" }).click();
    await expect.poll(() => page.evaluate(() => window.location.hash)).toMatch(/^#\/events\/\d+$/);
  });
});

describe("accounts and sync", slow, () => {
  it("sync now starts a sync, and a second one right away is too often", async () => {
    const page = await openCalendars();
    const sync = page.getByRole("button", { name: "Sync now" });
    await sync.click();
    await page.getByText("Syncing your calendars…").waitFor();
    await expect.poll(() => sync.isEnabled()).toBe(true);
    await sync.click();
    await page.getByText("Already syncing. Wait a minute before trying again.").waitFor();
    const syncs = (await loggedRequests()).filter((r) => r.path === "/api/v1/me/calendar-accounts/sync");
    expect(syncs.map((r) => r.status)).toEqual([202, 429]);
  });

  // The page's first two requests leave before the grid exists; in every view the grid's own period must
  // be the one asked for, or the page would ask again.
  it.each(["day", "week", "month", "year", "agenda"])(
    "opened in the %s view, asks for the shown period's events once, after the account count",
    async (view) => {
      const page = await openCalendars({ view });
      const asked = (await loggedRequests()).filter(
        (r) => r.method === "GET" && ["/api/v1/me/insights", "/api/v1/me/events"].includes(r.path),
      );
      expect(asked.map((r) => r.path)).toEqual(["/api/v1/me/insights", "/api/v1/me/events"]);
      await page.context().close();
    },
  );

  it("with no account connected the page shows the empty state and asks for no events", async () => {
    const accounts = (await (
      await fetch(`${suite.service.url}/api/v1/me/calendar-accounts`, {
        headers: { Authorization: `Bearer ${token}`, Accept: "application/json" },
      })
    ).json()) as { data: { id: number }[] };
    for (const { id } of accounts.data)
      await fetch(`${suite.service.url}/api/v1/me/calendar-accounts/${id}`, {
        method: "DELETE",
        headers: { Authorization: `Bearer ${token}`, Accept: "application/json" },
      });
    await suite.service.clearRequests();
    const context = await suite.newContext({ locale: "en-US" });
    await context.addInitScript(
      ({ token, persisted }) => {
        sessionStorage.setItem("quorvel.api-token", token);
        localStorage.setItem("persist:root", persisted);
      },
      { token, persisted: persistedPreferences("week") },
    );
    const page = await context.newPage();
    await page.goto(suite.pageUrl("#/calendars"));
    await page.getByText("No calendars connected yet").waitFor();
    expect(await page.getByRole("button", { name: "New event" }).isDisabled()).toBe(true);
    expect(await page.getByRole("button", { name: "Sync now" }).isDisabled()).toBe(true);
    expect(await page.getByRole("button", { name: "Copy availability" }).isDisabled()).toBe(true);
    expect(await seriousAxeViolations(page)).toEqual([]);
    const paths = (await loggedRequests()).map((r) => r.path);
    expect(paths).toContain("/api/v1/me/insights");
    expect(paths).not.toContain("/api/v1/me/events");
  });
});

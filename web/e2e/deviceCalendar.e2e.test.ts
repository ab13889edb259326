import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { seriousAxeViolations } from "./support/axe";
import { setUpBrowserSuite } from "./support/browserSuite";

// The page runs as in the desktop host: a Windows user agent and a stand-in bridge whose device calendar
// commands answer from a small fixture (one calendar, a timed event today and an all-day one tomorrow).
const suite = setUpBrowserSuite({
  afterEachTest: async (service) => {
    await service.fetchJson("/__control/seed", { method: "POST" });
  },
});
let token: string;

beforeEach(async () => {
  token = await suite.service.signIn();
});

interface DeviceCalls {
  calls: string[];
}

function installHost(apiToken: string): void {
  const now = new Date();
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
  const utcDate = (ms: number) => {
    const d = new Date(ms);
    return Date.UTC(d.getFullYear(), d.getMonth(), d.getDate());
  };
  const events = [
    {
      all_day: false,
      begin: today + 10 * 3_600_000,
      calendar_id: "home-cal",
      description: null,
      end: today + 11 * 3_600_000,
      id: `dentist:${today + 10 * 3_600_000}`,
      location: "Main St 1",
      title: "Dentist from this computer",
    },
    {
      all_day: true,
      begin: utcDate(today + 86_400_000),
      calendar_id: "home-cal",
      description: null,
      end: utcDate(today + 86_400_000) + 86_400_000,
      id: `trip:${today + 86_400_000}`,
      location: null,
      title: "Trip from this computer",
    },
  ];
  const record: DeviceCalls = { calls: [] };
  (window as unknown as { __deviceCalls: DeviceCalls }).__deviceCalls = record;
  const answers: Record<string, (args: Record<string, number>) => unknown> = {
    secure_token_read: () => apiToken,
    device_calendar_status: () => "granted",
    device_calendar_request_access: () => true,
    device_calendar_calendars: () => [
      { account_name: "On This Computer", color: "#0078d7", id: "home-cal", name: "Home" },
    ],
    device_calendar_events: ({ from, to }) => events.filter((e) => e.begin >= from! && e.begin < to!),
    device_calendar_oldest_event_start: () => null,
  };
  window.__FW_IPC__ = {
    windowLabel: "main",
    invoke: (command, args) => {
      record.calls.push(command);
      const answer = answers[command];
      return Promise.resolve(answer ? answer((args ?? {}) as Record<string, number>) : null);
    },
    listen: () => Promise.resolve(() => Promise.resolve()),
    emit: () => Promise.resolve(),
    emitTo: () => Promise.resolve(),
  };
}

async function openAccounts(): Promise<Page> {
  const context = await suite.newContext({
    locale: "en-US",
    colorScheme: "light",
    userAgent: "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/605.1.15 (KHTML, like Gecko)",
  });
  await context.addInitScript(installHost, token);
  const page = await context.newPage();
  await page.goto(suite.pageUrl("#/accounts"));
  await page.getByRole("heading", { level: 1, name: "Connected accounts" }).waitFor();
  return page;
}

async function api<T>(path: string): Promise<T> {
  const { body } = await suite.service.fetchJson(`/api/v1/${path}`, {
    headers: { Authorization: `Bearer ${token}` },
  });
  return (body as { data: T }).data;
}

/** The service's account for this page's installation (the demo data has another computer's too). */
async function thisComputersAccount(page: Page): Promise<number | undefined> {
  const installation = await page.evaluate(() =>
    localStorage.getItem("tembrio.phone-calendar.installation_id"),
  );
  const accounts = await api<{ id: number; installation_id?: string }[]>("me/calendar-accounts");
  return accounts.find((a) => a.installation_id === installation)?.id;
}

async function eventTitlesOf(accountId: number): Promise<string[]> {
  const start = new Date(Date.now() - 2 * 86_400_000).toISOString();
  const end = new Date(Date.now() + 5 * 86_400_000).toISOString();
  const events = await api<{ title: string; account: { id: number } }[]>(
    `me/events?start=${start}&end=${end}`,
  );
  return events
    .filter((e) => e.account.id === accountId)
    .map((e) => e.title)
    .sort();
}

describe("this computer's calendars", { timeout: 90_000 }, () => {
  it("connects, uploads, syncs on request and is forgotten on disconnect", async () => {
    const page = await openAccounts();
    const connect = page.getByRole("button", { name: "Connect this computer's calendars" });
    await connect.click();
    await page.getByText("This computer's calendars are connected").waitFor();
    await expect.poll(() => connect.count()).toBe(0);
    const accountId = await thisComputersAccount(page);
    expect(accountId).toBeDefined();
    expect(await eventTitlesOf(accountId!)).toEqual([
      "Dentist from this computer",
      "Trip from this computer",
    ]);

    const computer = page.locator(`[data-account="${accountId}"]`);
    await computer.waitFor();
    const readsBefore = await page.evaluate(
      () =>
        (window as unknown as { __deviceCalls: DeviceCalls }).__deviceCalls.calls.filter(
          (c) => c === "device_calendar_events",
        ).length,
    );
    await computer.getByRole("button", { name: "Sync now" }).click();
    await page.getByText("This computer's calendars are up to date").waitFor();
    const readsAfter = await page.evaluate(
      () =>
        (window as unknown as { __deviceCalls: DeviceCalls }).__deviceCalls.calls.filter(
          (c) => c === "device_calendar_events",
        ).length,
    );
    expect(readsAfter).toBeGreaterThan(readsBefore);
    await page.mouse.move(0, 0);
    expect(await seriousAxeViolations(page)).toEqual([]);

    await computer.getByRole("button", { name: "Disconnect" }).click();
    const alert = page.getByRole("alertdialog");
    await alert.getByRole("button", { name: "Disconnect" }).click();
    await expect.poll(() => computer.count()).toBe(0);
    expect(await thisComputersAccount(page)).toBeUndefined();
    await connect.waitFor();
    expect(await page.evaluate(() => localStorage.getItem("tembrio.phone-calendar.connected"))).toBeNull();
    expect(await page.evaluate(() => localStorage.getItem("tembrio.phone-calendar.installation_id"))).toMatch(
      /-/,
    );
  });
});

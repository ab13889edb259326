import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import type { CalendarEvent, EventDetailsRecord } from "@/calendar";
import { seriousAxeViolations } from "./support/axe";
import { setUpBrowserSuite } from "./support/browserSuite";
import { storeTokenOnFirstLoad } from "./support/signedInApp";

// The event form and the event page, used as a user would, against the stand-in's demo account.

const suite = setUpBrowserSuite({ afterEachTest: (service) => service.clearRequests() });
let token: string;

beforeAll(async () => {
  token = await suite.service.signIn();
});

async function api<T>(path: string, init: RequestInit = {}): Promise<T> {
  const answer = await fetch(`${suite.service.url}/api/v1/${path}`, {
    ...init,
    headers: {
      Authorization: `Bearer ${token}`,
      Accept: "application/json",
      "Content-Type": "application/json",
      ...init.headers,
    },
  });
  const body = (await answer.json()) as { data: T };
  if (!answer.ok) throw new Error(`${path} answered ${answer.status}: ${JSON.stringify(body)}`);
  return body.data;
}

const day = 86_400_000;
const weekdays = ["SU", "MO", "TU", "WE", "TH", "FR", "SA"];
function eventsAround(days: number): Promise<CalendarEvent[]> {
  const now = Date.now();
  const range = new URLSearchParams({
    start: new Date(now - 2 * day).toISOString(),
    end: new Date(now + days * day).toISOString(),
  });
  return api<CalendarEvent[]>(`me/events?${range}`);
}

async function eventTitled(
  title: string,
  which: (e: CalendarEvent) => boolean = () => true,
): Promise<CalendarEvent> {
  const found = (await eventsAround(30)).find((e) => e.title === title && which(e));
  if (!found) throw new Error(`no event titled ${title}`);
  return found;
}

/** The signed-in app in a fresh tab, on the home page. */
async function openApp(): Promise<Page> {
  const context = await suite.newContext({ locale: "en-US", colorScheme: "light" });
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await storeTokenOnFirstLoad(context, token);
  const page = await context.newPage();
  await page.goto(suite.pageUrl("#/"));
  await page.locator('[data-route="Home"]').waitFor();
  return page;
}

/** Goes to a route with its state, as a page of the app does when the user opens an event. */
async function openRoute(page: Page, path: string, state: unknown): Promise<void> {
  await page.evaluate(
    ({ path, state }) => {
      window.history.pushState({ usr: state, key: `e2e${Date.now()}`, idx: 1 }, "", `#${path}`);
      window.dispatchEvent(new PopStateEvent("popstate", { state: window.history.state }));
    },
    { path, state },
  );
}

async function expectAccessible(page: Page): Promise<void> {
  // what the page shows at rest, not the hover state of the last button pressed
  await page.mouse.move(0, 0);
  expect(await seriousAxeViolations(page)).toEqual([]);
}

const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first().waitFor();

// Each test walks a whole road through several pages: room for a loaded machine.
describe("the event form", { timeout: 90_000 }, () => {
  it("creates an event with a guest, a reminder and a weekly recurrence", async () => {
    const page = await openApp();
    await openRoute(page, "/events/new", null);
    await page.getByRole("heading", { name: "New event" }).waitFor();
    await page.getByLabel("Title").fill("Quarterly planning");

    // a guest from the suggestions
    const guests = page.getByLabel("Guests");
    await guests.pressSequentially("lee", { delay: 20 });
    await page
      .getByRole("list", { name: "Suggested guests" })
      .getByRole("button", { name: /Lee Chen/ })
      .click();
    expect(await guests.inputValue()).toBe("lee.chen@example.com, ");

    // a reminder of its own, one hour before
    await page.getByRole("radio", { name: "Custom for this event" }).click();
    await page.getByRole("button", { name: "1 hour" }).click();
    await page.getByRole("button", { name: "Add", exact: true }).click();

    await page.getByRole("radio", { name: /^Every week on / }).click();
    await expectAccessible(page);
    await page.getByRole("button", { name: "Create event" }).click();
    await toast(page, "Event created");
    await page.locator('[data-route="Home"]').waitFor();

    const occurrences = (await eventsAround(30)).filter((e) => e.title === "Quarterly planning");
    expect(occurrences.length).toBeGreaterThanOrEqual(4);
    const [first, second] = occurrences;
    expect(Date.parse(second!.starts_at) - Date.parse(first!.starts_at)).toBe(7 * day);
    expect(first).toMatchObject({ recurring: true, account: { provider: "google" } });
    expect(first!.reminder_minutes).toContain(60);
    const details = await api<EventDetailsRecord>(`me/events/${first!.id}/details`);
    expect(details.attendees.map((a) => a.email)).toEqual(["lee.chen@example.com"]);

    // and the user sees it on the calendars page, on the day a tool link asks for
    const date = await page.evaluate((at) => {
      const d = new Date(at);
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    }, first!.starts_at);
    await openRoute(page, "/calendars", { view: "day", date });
    await page.locator('[data-route="Calendars"]').waitFor();
    await page.locator(`.fc-timeGridDay-view .fc-day[data-date="${date}"]`).first().waitFor();
    await page.locator(".fc-timeGridDay-view .fc-event").filter({ hasText: "Quarterly planning" }).waitFor();
  });

  it("edits one occurrence of a series only", async () => {
    const start = new Date(Date.now() + day);
    start.setUTCMinutes(0, 0, 0);
    await api("me/events", {
      method: "POST",
      body: JSON.stringify({
        calendar_account_id: (await eventTitled("Design review")).account.id,
        all_day: false,
        attendees: [],
        starts_at: start.toISOString(),
        ends_at: new Date(start.getTime() + 3_600_000).toISOString(),
        location: null,
        timezone: "UTC",
        title: "Weekly sync",
        travel_minutes: null,
        with_meeting: false,
        reminder_minutes: null,
        recurrence: {
          freq: "weekly",
          interval: 1,
          by_day: [weekdays[start.getUTCDay()]],
          count: 4,
          until: null,
        },
      }),
    });
    const series = (await eventsAround(30)).filter((e) => e.title === "Weekly sync");
    expect(series).toHaveLength(4);

    const page = await openApp();
    await openRoute(page, `/events/${series[1]!.id}`, { event: series[1] });
    await page.getByRole("heading", { name: "Weekly sync" }).waitFor();
    await expectAccessible(page);
    await page.getByRole("button", { name: "Edit" }).click();
    await page.getByRole("heading", { name: "Edit event" }).waitFor();
    await page.getByText("Repeats").waitFor();
    const title = page.getByLabel("Title");
    await title.fill("Weekly sync (moved room)");
    await expectAccessible(page);
    await page.getByRole("button", { name: "Save changes" }).click();
    await page
      .getByRole("alertdialog")
      .or(page.getByRole("dialog"))
      .getByRole("button", { name: "Only this event" })
      .click();
    await toast(page, "Event updated");
    await page.getByRole("heading", { name: "Weekly sync (moved room)" }).waitFor();
    // The edit went back to the event's page with the saved copy: no page of the old one is left a Back away.
    await page.goBack();
    await page.waitForURL((url) => !url.hash.startsWith("#/events/"));

    const after = (await eventsAround(30)).filter((e) => e.title.startsWith("Weekly sync"));
    expect(after.map((e) => e.title)).toEqual([
      "Weekly sync",
      "Weekly sync (moved room)",
      "Weekly sync",
      "Weekly sync",
    ]);
  });
});

describe("the event page", { timeout: 90_000 }, () => {
  it("answers an invitation, and declines one occurrence of a series", async () => {
    const page = await openApp();
    // the seeded invitation waiting for an answer, at the Outlook account
    const hiring = await eventTitled("Hiring sync", (e) => e.is_organizer === false);
    await openRoute(page, `/events/${hiring.id}`, { event: hiring });
    await page.getByRole("heading", { name: "Will you attend?" }).waitFor();
    await expectAccessible(page);
    await page.getByLabel("Add a message").fill("  Happy to join  ");
    await page.getByRole("button", { name: "Yes", exact: true }).click();
    await toast(page, "You answered: Yes");
    await expect
      .poll(() => page.getByRole("button", { name: "Yes", exact: true }).getAttribute("aria-pressed"))
      .toBe("true");
    expect((await api<EventDetailsRecord>(`me/events/${hiring.id}/details`)).my_response).toBe("accepted");

    const lee = (await eventsAround(30)).filter((e) => e.title === "One-to-one with Lee");
    await openRoute(page, `/events/${lee[1]!.id}`, { event: lee[1] });
    await page.getByRole("heading", { name: "One-to-one with Lee" }).waitFor();
    await page.getByRole("button", { name: "No", exact: true }).click();
    const question = page.getByRole("alertdialog");
    await question.getByText("Answer only this event or every event in the series?").waitFor();
    await question.getByRole("button", { name: "Only this event" }).click();
    await toast(page, "You answered: No");
    // the declined event leaves the calendar, so the page steps back to where the user came from
    await page.getByRole("heading", { name: "Hiring sync" }).waitFor();

    const responses = await Promise.all(
      lee
        .slice(0, 3)
        .map((e) => api<EventDetailsRecord>(`me/events/${e.id}/details`).then((d) => d.my_response)),
    );
    expect(responses).toEqual(["accepted", "declined", "accepted"]);
  });

  it("shares an event, copies its link and stops sharing", async () => {
    const page = await openApp();
    const review = await eventTitled("Design review");
    await openRoute(page, `/events/${review.id}`, { event: review });
    await page.getByRole("heading", { name: "Design review" }).waitFor();
    await page.getByRole("button", { name: "Share" }).click();
    await toast(page, "Link copied: paste it wherever you want to share it.");
    const copied = (await page.evaluate(() => navigator.clipboard.readText())).split("\n");
    const shared = await eventTitled("Design review");
    expect(shared.share_url).toMatch(/\/e\/[\w-]+$/);
    expect(copied).toHaveLength(3);
    expect(copied[0]).toBe("Design review");
    expect(copied[1]).toMatch(/ · \d{1,2}:\d{2}\s?[AP]M – /);
    expect(copied[2]).toBe(shared.share_url);
    await expectAccessible(page);

    // a second share copies the same link without asking the service again
    await suite.service.clearRequests();
    await page.getByRole("button", { name: "Share" }).click();
    expect((await suite.service.requests()).filter((r) => r.path.endsWith("/share"))).toEqual([]);

    await page.getByRole("button", { name: "Stop sharing" }).click();
    await page
      .getByRole("alertdialog")
      .or(page.getByRole("dialog"))
      .getByRole("button", { name: "Stop sharing" })
      .click();
    await page.getByText("Anyone with the link sees", { exact: false }).waitFor({ state: "detached" });
    expect((await eventTitled("Design review")).share_url).toBeNull();
  });
});

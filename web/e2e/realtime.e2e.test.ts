import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { seriousAxeViolations } from "./support/axe";
import { setUpBrowserSuite } from "./support/browserSuite";
import { storeTokenOnFirstLoad } from "./support/signedInApp";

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

interface HostCall {
  command: string;
  args: unknown;
}

/**
 * Stands in for the desktop host's page bridge: it keeps the API token, grants notifications and records
 * every call; everything else answers null.
 */
function installHostBridge(token: string): void {
  const calls: HostCall[] = [];
  const answers: Record<string, unknown> = {
    secure_token_read: token,
    "plugin:notification|is_permission_granted": true,
  };
  Object.assign(window, {
    __hostCalls: calls,
    __FW_IPC__: {
      windowLabel: "main",
      invoke: (command: string, args: unknown) => {
        calls.push({ command, args });
        return Promise.resolve(answers[command] ?? null);
      },
      listen: () => Promise.resolve(() => Promise.resolve()),
      emit: () => Promise.resolve(),
      emitTo: () => Promise.resolve(),
    },
  });
}

const hostCalls = (page: Page, command: string) =>
  page.evaluate(
    (name) =>
      (window as unknown as { __hostCalls: HostCall[] }).__hostCalls.filter((c) => c.command === name),
    command,
  );

/**
 * Opens the calendars page signed in, in a plain tab or as the desktop host shows it, and waits until its
 * window listens on the user's channel.
 */
async function openCalendars(
  where: "browser" | "host" = "browser",
): Promise<{ page: Page; channel: string }> {
  const context = await suite.newContext({ locale: "en-US", viewport: { width: 1400, height: 1000 } });
  if (where === "host") await context.addInitScript(installHostBridge, pageToken);
  else await storeTokenOnFirstLoad(context, pageToken);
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

  it("a guest's vote raises its desktop notification inside the host", async () => {
    const { page } = await openCalendars("host");
    const polls = await suite.service.fetchJson("/api/v1/me/invitations", withToken(pageToken));
    const poll = (polls.body as { data: Poll[] }).data.find((p) => p.title === "Offsite planning")!;
    const guest = poll.guests.find((g) => g.responded_at === null)!;
    const vote = await suite.service.fetchJson(`/__control/invitations/${poll.id}/votes`, {
      method: "POST",
      body: JSON.stringify({ email: guest.email, option_ids: [poll.options[0]!.id] }),
    });
    const state = (vote.body as { data: { state: string } }).data.state;

    // The demo day's meetings may ring their own reminders meanwhile: only the poll's notices count.
    const pollNotices = async () =>
      (await hostCalls(page, "plugin:notification|notify")).filter((call) =>
        JSON.stringify(call.args).includes("Offsite planning"),
      );
    await expect.poll(pollNotices, { timeout: 15_000 }).toEqual([
      {
        command: "plugin:notification|notify",
        args: {
          options: expect.objectContaining({
            title: `${guest.name} voted on “Offsite planning”`,
            body: { waiting: "Waiting for votes", ready: "Ready to confirm" }[state],
          }),
        },
      },
    ]);
    expect(await sameDocument(page)).toBe(true);
  });

  it("signing out closes the page's subscription", async () => {
    const { page, channel } = await openCalendars();
    await suite.service.revoke(pageToken);
    // The service closes the sockets of an ended session at once: nothing of the user reaches the page.
    await expect.poll(async () => (await subscriptions())[channel] ?? 0, { timeout: 15_000 }).toBe(0);
    const sent = await suite.service.fetchJson("/__control/broadcast", {
      method: "POST",
      body: JSON.stringify({ channel, event: "calendar.synced" }),
    });
    expect((sent.body as { data: { reached: number } }).data.reached).toBe(0);
    // The page's next request with the revoked token answers 401, which ends the session in the page.
    await page.reload();
    await page.waitForURL(/#\/login$/, { timeout: 15_000 });
  });
});

interface Poll {
  id: number;
  title: string;
  options: { id: number }[];
  guests: { name: string; email: string; responded_at: string | null }[];
}

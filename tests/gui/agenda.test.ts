// The agenda pop-up on the real host: opened from the tray item, it lists today's events from the
// service, and choosing one opens it in the main window.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { busCall, startWatcher } from "./lib/bus.mjs";
import { click, findElement } from "./lib/elements.mjs";
import { HostStack, signInWithToken } from "./lib/host_stack.mjs";
import { exists, hostBinary, watcherBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";
import { windowsByLabel } from "./lib/windows.mjs";

interface ServiceEvent {
  id: number;
  title: string;
  starts_at: string;
  recurring: boolean;
}

describe.skipIf(!exists(hostBinary) || !exists(watcherBinary))("the agenda pop-up on the real host", () => {
  let stack: HostStack;
  let watcher: Awaited<ReturnType<typeof startWatcher>> | undefined;

  beforeAll(async () => {
    stack = await HostStack.start();
    // The tray item registers with a watcher of our own on the stack's private bus.
    watcher = await startWatcher(watcherBinary, stack.hostEnv);
  }, 90_000);

  afterEach(async () => {
    await stack.endHosts();
  });

  afterAll(async () => {
    await watcher?.stop();
    await stack?.stop();
  });

  /** Today's events as the service answers the agenda's own question (this machine's day). */
  async function todaysEvents(token: string): Promise<ServiceEvent[]> {
    const d0 = new Date();
    d0.setHours(0, 0, 0, 0);
    const d1 = new Date(d0);
    d1.setDate(d1.getDate() + 1);
    const query = new URLSearchParams({ start: d0.toISOString(), end: d1.toISOString() });
    const { status, body } = await stack.standin.fetchJson(`/api/v1/me/events?${query}`, {
      headers: { Authorization: `Bearer ${token}` },
    });
    expect(status).toBe(200);
    return (body as { data: ServiceEvent[] }).data;
  }

  test("the tray item opens it with today's events, and a chosen event opens in the main window", async () => {
    const token = await stack.standin.signIn();
    const host = await stack.startHost();
    const { session } = host;
    await signInWithToken(session, token);
    const events = await todaysEvents(token);
    expect(events.length, "the demo account has events today").toBeGreaterThan(0);

    const w = watcher!;
    const [service] = await waitFor(async () => (w.items.length > 0 ? w.items : undefined), "the tray item");
    await busCall(stack.hostEnv, service!, "/StatusNotifierItem", "org.kde.StatusNotifierItem.Activate", [
      "1700",
      "1050",
    ]);

    const shown = await windowsByLabel(
      session,
      (byLabel) => (byLabel.agenda?.agendaRows.length ?? 0) > 0,
      "the agenda with today's events",
    );
    expect([...shown.agenda!.agendaRows].sort()).toEqual(events.map((e) => e.title).sort());

    // One that happens once today, so its title names one row.
    const chosen = events.find(
      (e) => !e.recurring && events.filter((other) => other.title === e.title).length === 1,
    );
    expect(chosen, "an event of its own today").toBeDefined();
    await session.command("POST", "/window", { handle: shown.agenda!.handle });
    const index = shown.agenda!.agendaRows.indexOf(chosen!.title);
    const row = `main[data-surface="agenda"] ul li:nth-child(${index + 1}) button`;
    await click(session, await findElement(session, row));

    const opened = await windowsByLabel(
      session,
      (byLabel) => byLabel.main?.path === `/events/${chosen!.id}` && byLabel.main.route === "EventDetail",
      "the main window on the chosen event",
    );
    expect(opened.main!.path).toBe(`/events/${chosen!.id}`);
  });
});

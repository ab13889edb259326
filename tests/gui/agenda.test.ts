// The agenda pop-up on the real host: opened from the tray item, it lists today's events from the
// service, choosing one opens it in the main window, and an event changed there shows changed in the
// agenda soon after.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { busCall, startWatcher } from "./lib/bus.mjs";
import { click, clickButton, findElement, typeInto } from "./lib/elements.mjs";
import { HostStack, signInWithToken, type Host } from "./lib/host_stack.mjs";
import { exists, hostBinary, watcherBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";
import type { Session } from "./lib/webdriver.mjs";
import { agendaRowSelector, windowsByLabel, type WindowFacts } from "./lib/windows.mjs";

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

  /** A host started and signed in with a fresh token of the demo account. */
  async function signedInHost() {
    const token = await stack.standin.signIn();
    const host = await stack.startHost();
    await signInWithToken(host.session, token);
    return { token, host };
  }

  /**
   * Opens the agenda from the host's tray item, as a user would, and waits for its rows. The watcher
   * keeps the items of hosts gone before; this host's one carries its pid.
   */
  async function openAgenda({ session, pid }: Host) {
    const w = watcher!;
    const service = await waitFor(() => w.items.find((item) => item.includes(`-${pid}-`)), "the tray item");
    await busCall(stack.hostEnv, service, "/StatusNotifierItem", "org.kde.StatusNotifierItem.Activate", [
      "1700",
      "1050",
    ]);
    const shown = await windowsByLabel(
      session,
      (byLabel) => (byLabel.agenda?.agendaRows.length ?? 0) > 0,
      "the agenda with today's events",
    );
    return shown.agenda!;
  }

  /** One that happens once today, so its title names one row. */
  function eventOfItsOwn(events: ServiceEvent[]) {
    const chosen = events.find(
      (e) => !e.recurring && events.filter((other) => other.title === e.title).length === 1,
    );
    expect(chosen, "an event of its own today").toBeDefined();
    return chosen!;
  }

  /** Chooses the event's row in the agenda and waits for the main window to show the event. */
  async function chooseInAgenda(session: Session, agenda: WindowFacts, event: ServiceEvent) {
    await session.command("POST", "/window", { handle: agenda.handle });
    const index = agenda.agendaRows.indexOf(event.title);
    const row = `main[data-surface="agenda"] ul li:nth-child(${index + 1}) button`;
    await click(session, await findElement(session, row));
    const opened = await windowsByLabel(
      session,
      (byLabel) => byLabel.main?.path === `/events/${event.id}` && byLabel.main.route === "EventDetail",
      "the main window on the chosen event",
    );
    return opened.main!;
  }

  test("the tray item opens it with today's events, and a chosen event opens in the main window", async () => {
    const { token, host } = await signedInHost();
    const { session } = host;
    const events = await todaysEvents(token);
    expect(events.length, "the demo account has events today").toBeGreaterThan(0);

    const agenda = await openAgenda(host);
    expect([...agenda.agendaRows].sort()).toEqual(events.map((e) => e.title).sort());

    const chosen = eventOfItsOwn(events);
    const main = await chooseInAgenda(session, agenda, chosen);
    expect(main.path).toBe(`/events/${chosen.id}`);
  });

  test("an event renamed in the main window shows its new title in the agenda within two seconds", async () => {
    const { token, host } = await signedInHost();
    const { session } = host;
    const agenda = await openAgenda(host);
    const chosen = eventOfItsOwn(await todaysEvents(token));
    const main = await chooseInAgenda(session, agenda, chosen);

    // The agenda notes the moment its list first shows the new title.
    const renamed = `${chosen.title} (renamed)`;
    await session.command("POST", "/window", { handle: agenda.handle });
    await session.executeSync(noteWhenRowShows, [renamed]);

    // The user edits the event in the main window: the title gets a few more words, then the changes are saved.
    await session.command("POST", "/window", { handle: main.handle });
    await clickButton(session, "Edit");
    const titleField = await waitFor(
      () => findElement(session, "form input").catch(() => undefined),
      "the event form's title",
    );
    await typeInto(session, titleField, " (renamed)");
    await waitFor(
      async () =>
        (await session.executeSync(
          `const save = document.querySelector('form button[type="submit"]');
           return save !== null && !save.disabled && document.querySelector("form input").value === arguments[0];`,
          [renamed],
        ))
          ? true
          : undefined,
      "the form ready to save the new title",
    );
    const before = stack.proxy.answered.length;
    await clickButton(session, "Save changes");
    const changed = await waitFor(
      () =>
        stack.proxy.answered
          .slice(before)
          .find((a) => a.method === "PATCH" && a.path === `/api/v1/me/events/${chosen.id}`),
      "the change to reach the service",
    );
    expect(changed.status).toBe(200);

    await session.command("POST", "/window", { handle: agenda.handle });
    const shownAt = await waitFor(
      async () => ((await session.executeSync("return window.__rowShownAt;")) as number | null) ?? undefined,
      "the agenda to show the new title",
      10_000,
    );
    const afterChange = shownAt - changed.at;
    console.info(`the agenda showed the new title ${afterChange} ms after the change was answered`);
    expect(afterChange).toBeLessThan(2000);
  });
});

/** Records in window.__rowShownAt the time the agenda first lists a row titled arguments[0]. */
const noteWhenRowShows = `
  const [title] = arguments;
  window.__rowShownAt = null;
  const shows = () =>
    [...document.querySelectorAll(${JSON.stringify(agendaRowSelector)})].some(
      (row) => row.lastElementChild && row.lastElementChild.textContent === title,
    );
  const observer = new MutationObserver(() => {
    if (!shows()) return;
    window.__rowShownAt = Date.now();
    observer.disconnect();
  });
  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  return true;
`;

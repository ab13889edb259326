// The real host on a desktop without a Secret Service: the private bus has no keyring daemon, so the
// token cannot be stored. The sign-in still holds for this run in every window, and the main window
// says once why the next start will ask again.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { busCall, startWatcher } from "./lib/bus.mjs";
import { click, findElement, typeInto } from "./lib/elements.mjs";
import { HostStack, pageState, routeShown, signedIn } from "./lib/host_stack.mjs";
import { exists, hostBinary, watcherBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";
import { demoAccount } from "./lib/standin.mjs";
import type { Session } from "./lib/webdriver.mjs";
import { windowsByLabel } from "./lib/windows.mjs";

const readNotices = `
  const shown = [...document.querySelectorAll('[data-notice="sign-in-not-kept"]')];
  return { count: shown.length, text: shown.map((n) => n.textContent).join(" | ") };
`;

async function notices(session: Session) {
  return (await session.executeSync(readNotices)) as { count: number; text: string };
}

describe.skipIf(!exists(hostBinary) || !exists(watcherBinary))("the host without a Secret Service", () => {
  let stack: HostStack;
  let watcher: Awaited<ReturnType<typeof startWatcher>> | undefined;

  beforeAll(async () => {
    stack = await HostStack.start({ secretService: false });
    watcher = await startWatcher(watcherBinary, stack.hostEnv);
  }, 90_000);

  afterEach(async () => {
    await stack.endHosts();
  });

  afterAll(async () => {
    await watcher?.stop();
    await stack?.stop();
  });

  test("a sign-in holds for the run in the agenda too, and the main window says once why it is not kept", async () => {
    const host = await stack.startHost();
    const { session, pid } = host;
    const start = await pageState(session, routeShown, "the first route");
    expect(start.loginForm, "no keyring: the start is signed out").toBe(true);
    await typeInto(session, await findElement(session, 'form input[name="email"]'), demoAccount.email);
    await typeInto(session, await findElement(session, 'form input[name="password"]'), demoAccount.password);
    await click(session, await findElement(session, 'form button[type="submit"]'));
    await pageState(session, signedIn, "the signed-in shell");
    const main = await session.command("GET", "/window");

    const told = await waitFor(
      async () => {
        const seen = await notices(session);
        return seen.count > 0 ? seen : undefined;
      },
      "the notice that the sign-in is not kept",
      30_000,
    );
    expect(told.count).toBe(1);
    expect(told.text).toContain("Your sign-in can't be kept on this computer");
    expect(told.text).toContain("Secret Service");

    // The agenda, opened from the tray item, restores the main window's session of this run.
    const w = watcher!;
    const item = await waitFor(() => w.items.find((i) => i.includes(`-${pid}-`)), "the tray item");
    await busCall(stack.hostEnv, item, "/StatusNotifierItem", "org.kde.StatusNotifierItem.Activate", [
      "1700",
      "1050",
    ]);
    const shown = await windowsByLabel(
      session,
      (byLabel) => (byLabel.agenda?.agendaRows.length ?? 0) > 0,
      "the agenda signed in, with today's events",
    );
    expect(shown.agenda!.agendaRows.length).toBeGreaterThan(0);

    // Still one notice in the main window; once dismissed it stays away for the run.
    await session.command("POST", "/window", { handle: main });
    expect((await notices(session)).count).toBe(1);
    await click(session, await findElement(session, '[data-notice="sign-in-not-kept"] button'));
    await waitFor(async () => ((await notices(session)).count === 0 ? true : undefined), "the notice gone");
  });
});

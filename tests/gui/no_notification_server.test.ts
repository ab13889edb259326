// A desktop without a notification service: the real host, started hidden as at login, signed in to the
// stand-in, with nothing owning org.freedesktop.Notifications on its private bus. Two reminders fall due:
// the main window comes forward with the meeting banner, and the failure is said once on standard error.
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { busCall } from "./lib/bus.mjs";
import { HostStack } from "./lib/host_stack.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { descendants, isAlive, waitFor } from "./lib/proc.mjs";
import { openSession } from "./lib/webdriver.mjs";
import { createRemindedEvent, nightSeed } from "./lib/standin.mjs";
import { mappedWindows } from "./lib/x11.mjs";
import { invokeInPage } from "./page_scripts.ts";

const bannerText = 'return document.querySelector("[data-testid=meeting-banner]")?.textContent ?? null;';
const failureLine = "Desktop notifications are not available";

describe.skipIf(!exists(hostBinary))("reminders without a notification service", () => {
  let stack: HostStack;
  let host: Awaited<ReturnType<typeof openSession>> | undefined;
  let processes: number[] = [];

  beforeAll(async () => {
    stack = await HostStack.start({ standin: { seedOptions: nightSeed() } });
  }, 90_000);

  afterAll(async () => {
    await host?.close();
    // The sandbox goes only once the host and its web engine have let go of its folders.
    await waitFor(() => (processes.some(isAlive) ? undefined : true), "the host to end");
    await stack?.stop();
  });

  test("a due reminder brings the hidden main window forward with its banner, and the failure is logged once", async () => {
    // Nothing answers for the service on this bus.
    await expect(
      busCall(
        stack.hostEnv,
        "org.freedesktop.Notifications",
        "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications.GetCapabilities",
      ),
    ).rejects.toThrow();

    const token = await stack.standin.signIn();
    // Due 20 s from now, both at the same tick.
    const start = Date.now() + 80_000;
    for (const title of ["Budget review", "Design sync"])
      await createRemindedEvent(stack.standin, token, { title, start });

    host = await openSession({
      binary: hostBinary,
      args: ["--autostart"],
      env: stack.hostEnv,
      proxy: stack.proxy.capability,
    });
    const opened = host;
    const pid = await waitFor(() => opened.driver.programPid(), "the host's pid");
    processes = [pid];
    expect(await opened.session.executeAsync(invokeInPage, ["secure_token_save", { token }, false])).toEqual({
      resolved: null,
    });
    await opened.session.command("POST", "/refresh", {});
    expect(await mappedWindows(pid)).toEqual([]);

    const banner = await waitFor(
      async () => {
        if ((await mappedWindows(pid)).length === 0) return undefined;
        const text = (await opened.session.executeSync(bannerText)) as string | null;
        return text ?? undefined;
      },
      "the main window with its banner",
      60_000,
    );
    expect(banner).toMatch(/Budget review|Design sync/);
    processes = [pid, ...descendants(pid)];
    const said = () =>
      opened.driver.log
        .join("")
        .split("\n")
        .filter((l) => l.includes(failureLine));
    await waitFor(() => (said().length > 0 ? true : undefined), "the failure on standard error");
    // Both reminders failed by now (they fall due at the same tick); the log said it once.
    expect(said()).toHaveLength(1);
    expect(said()[0]).toMatch(/reminders are shown in the main window instead\.$/);
  }, 150_000);
});

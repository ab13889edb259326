// Desktop alerts end to end: the real host hidden in the tray, signed in to the stand-in, with a test
// notification service and tray watcher on its private bus. A reminder rings within one tick of its due
// time with the program's icon and desktop entry, the tray shows the countdown, the notification's buttons
// reach the web app's handlers (a click on it opens its event), a lone UTF-16 half in the title reaches
// the desktop as U+FFFD, and text bound for a service that reads markup arrives escaped.
import { mkdirSync, readFileSync, existsSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { busProperty, startNotificationServer, startWatcher } from "./lib/bus.mjs";
import { PrivateKeyring } from "./lib/keyring.mjs";
import { exists, hostBinary, notificationServerBinary, watcherBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { startServiceProxy, type ServiceProxy } from "./lib/service_proxy.mjs";
import { createRemindedEvent, nightSeed, startStandin, type RunningStandin } from "./lib/standin.mjs";
import { openSession } from "./lib/webdriver.mjs";
import { mappedWindows } from "./lib/x11.mjs";
import { invokeInPage } from "./page_scripts.ts";

const tick = 15_000;
const ITEM = "/StatusNotifierItem";
// An organiser's title may hold a lone UTF-16 half (legal in JSON): the reminder still rings, with U+FFFD.
const sentTitle = "Review <b>Q3</b> \uD83D& plan";
const title = "Review <b>Q3</b> \uFFFD& plan";

type Opened = Awaited<ReturnType<typeof openSession>>;
type Server = Awaited<ReturnType<typeof startNotificationServer>>;

describe.skipIf(!exists(hostBinary) || !exists(notificationServerBinary) || !exists(watcherBinary))(
  "desktop alerts of the host in the tray",
  () => {
    let sandbox: Sandbox;
    let keyring: PrivateKeyring;
    let standin: RunningStandin;
    let proxy: ServiceProxy;
    let server: Server;
    let watcher: Awaited<ReturnType<typeof startWatcher>>;
    let host: Opened;
    let pid: number;
    let opened: string;
    let dueAt: number;
    let meetingUrl: string;
    let eventId: number;
    let defaultIcon: string;

    beforeAll(async () => {
      sandbox = makeSandbox();
      const home = join(sandbox.root, "home");
      mkdirSync(home);
      opened = join(sandbox.root, "opened.txt");
      keyring = await PrivateKeyring.start({
        home,
        dataHome: sandbox.env.XDG_DATA_HOME!,
        runtimeDir: sandbox.env.XDG_RUNTIME_DIR!,
      });
      standin = await startStandin({ seedOptions: nightSeed() });
      proxy = await startServiceProxy(standin.port);
      const env = { ...sandbox.env, ...keyring.busEnv(), HOME: home, FW_OPENER_RECORD_FILE: opened };
      server = await startNotificationServer(notificationServerBinary, env);
      watcher = await startWatcher(watcherBinary, env);
      host = await openSession({ binary: hostBinary, args: ["--autostart"], env, proxy: proxy.capability });
      pid = await waitFor(() => host.driver.programPid(), "the host's pid");
      const [service] = await waitFor(
        async () => (watcher.items.length ? watcher.items : undefined),
        "the item",
      );
      defaultIcon = await busProperty(env, service!, ITEM, "org.kde.StatusNotifierItem", "IconPixmap");

      const token = await standin.signIn();
      const start = Date.now() + 70_000;
      ({ meeting_url: meetingUrl, id: eventId } = await createRemindedEvent(standin, token, {
        title: sentTitle,
        start,
        extra: { with_meeting: true },
      }));
      dueAt = start - 60_000;

      // Signed in as a successful sign-in would leave it: the token in the keyring, the page restored.
      expect(await host.session.executeAsync(invokeInPage, ["secure_token_save", { token }, false])).toEqual({
        resolved: null,
      });
      await host.session.command("POST", "/refresh", {});
    }, 120_000);

    afterAll(async () => {
      await host?.close();
      await watcher?.stop();
      await server?.stop();
      await proxy?.close();
      await standin?.close();
      await keyring?.stop();
      sandbox?.remove();
    });

    const reminder = () => server.notified.find((n) => n.summary === title);

    test("the reminder of an event 70 s ahead rings within one tick of its due time, with a join button, its title made well-formed", async () => {
      const shown = await waitFor(reminder, "the reminder notification", 70_000);
      expect(shown.at).toBeGreaterThanOrEqual(dueAt - 1000);
      expect(shown.at - dueAt, "at most one tick late").toBeLessThanOrEqual(tick + 3000);
      // The icon and the entry the desktop install gives the program, so the desktop groups them.
      expect(shown).toMatchObject({
        app: "Tembrio",
        icon: "tembrio",
        hints: { "desktop-entry": "tembrio" },
        summary: title,
      });
      expect(shown.body).toMatch(/^Starts in 1 min, at .+\. Click Join to get in\.$/);
      expect(shown.actions).toEqual(["default", title, "join", "Join"]);
    });

    test("the tray item's tooltip and badge show the event's countdown, its title made well-formed", async () => {
      // A UTF-8 locale, or the bus tool prints the title's U+FFFD as "?".
      const env = { ...keyring.busEnv(), LANG: "C.UTF-8" };
      const service = watcher.items[0]!;
      const tooltip = await waitFor(async () => {
        const text = await busProperty(env, service, ITEM, "org.kde.StatusNotifierItem", "ToolTip");
        return text.includes(title) ? text : undefined;
      }, "the countdown in the tooltip");
      expect(tooltip).toMatch(/ in 1m'|starts now'/);
      const icon = await busProperty(env, service, ITEM, "org.kde.StatusNotifierItem", "IconPixmap");
      expect(icon).toMatch(/\(32, 32, \[/);
      expect(icon, "the badge replaced the default icon").not.toEqual(defaultIcon);
    });

    test("join opens the meeting through the opener; a click on the notification opens its event in the main window", async () => {
      const shown = reminder()!;
      expect(await mappedWindows(pid)).toEqual([]);
      server.invoke(shown.id, "join");
      const urls = await waitFor(
        () =>
          existsSync(opened) && readFileSync(opened, "utf8").trim()
            ? readFileSync(opened, "utf8")
            : undefined,
        "the meeting address at the opener",
      );
      expect(urls.trim().split("\n")).toEqual([meetingUrl]);
      server.invoke(shown.id, "default");
      await waitFor(
        async () => ((await mappedWindows(pid)).length > 0 ? true : undefined),
        "the main window",
      );
      await waitFor(async () => {
        const path = (await host.session.executeSync("return window.location.hash;")) as string;
        return path === `#/events/${eventId}` ? path : undefined;
      }, "the event's page");
    });

    test("a body goes escaped to a service that reads markup, the summary as written", async () => {
      const options = { title: "<i>A</i> & B", body: "<b>Q3</b> & 'plan'", id: 5 };
      expect(
        await host.session.executeAsync(invokeInPage, ["plugin:notification|notify", { options }, false]),
      ).toEqual({ resolved: null });
      const shown = await waitFor(
        () => server.notified.find((n) => n.summary === options.title),
        "the notification",
      );
      expect(shown.body).toBe("&lt;b&gt;Q3&lt;/b&gt; &amp; &apos;plan&apos;");
    });
  },
);

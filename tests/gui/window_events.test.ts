// The real host under Xvfb: a close request on the main window with and without a tray on the desktop, a
// call refused from a widget window, and the application menu's items reaching the page.
import { afterEach, beforeEach, describe, expect, test } from "vitest";

import { readFileSync } from "node:fs";

import { privateBus, startWatcher } from "./lib/bus.mjs";
import { pageState, routeShown } from "./lib/host_stack.mjs";
import { Launched } from "./lib/launch.mjs";
import { exists, hostBinary, watcherBinary } from "./lib/paths.mjs";
import { descendants, isAlive, waitFor } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { type Session, withSession } from "./lib/webdriver.mjs";
import { clickAt, mappedWindows, onlyMappedWindow, requestClose, sendKeys } from "./lib/x11.mjs";
import { heard, invokeInPage, recordEvent } from "./page_scripts.ts";

/**
 * Builds a menu bar through the framework's menu commands, as the application menu does: a "Help" submenu
 * with accelerators. Ends with true once the bar is set, or with the first refusal.
 */
const buildMenu = `
  const done = arguments[arguments.length - 1];
  const call = (command, args) => window.__FW_IPC__.invoke("plugin:menu|" + command, args);
  (async () => {
    const bar = await call("new", { kind: "menu" });
    const help = await call("new", { kind: "submenu", text: "Help" });
    const items = [
      await call("new", { kind: "item", id: "probe-help", text: "Help Center", accelerator: "F1" }),
      await call("new", { kind: "system", role: "separator" }),
      await call("new", { kind: "item", id: "probe-palette", text: "Command palette", accelerator: "CmdOrCtrl+K" }),
    ];
    await call("append", { menu: help, items });
    await call("append", { menu: bar, items: [help] });
    await call("set_as_app_menu", { menu: bar });
    return true;
  })().then(done, (error) => done({ refused: String(error) }));
`;

// Added once the first route has drawn: the sign-in page's email field takes the focus as it mounts.
const addTextField = `
  const input = document.createElement("input");
  input.id = "typing-probe";
  document.body.prepend(input);
  input.focus();
  return document.activeElement === input;
`;

const fieldState = (session: Session) =>
  session.executeSync(
    "const f = document.activeElement; return { value: f.value, start: f.selectionStart, end: f.selectionEnd };",
  ) as Promise<{ value: string; start: number; end: number }>;

/** A start without the driver has no session to wait for first, so its window may take longer. */
async function mainWindowId(pid: number, timeoutMs?: number) {
  return (await onlyMappedWindow(pid, timeoutMs)).id;
}

describe.skipIf(!exists(hostBinary) || !exists(watcherBinary))("window events on the real host", () => {
  let sandbox: Sandbox;
  beforeEach(() => {
    sandbox = makeSandbox();
  });
  afterEach(() => sandbox.remove());

  test('with a tray, a close request hides the main window, the program lives on and the page hears "main-window-hidden"', async () => {
    const bus = await privateBus(sandbox.env);
    const watcher = await startWatcher(watcherBinary, bus.env);
    try {
      await withSession({ binary: hostBinary, env: bus.env }, async (session, driver) => {
        const pid = driver.programPid()!;
        const id = await mainWindowId(pid);
        await waitFor(async () => watcher.items.length > 0 || undefined, "the tray item to register");
        expect(await session.executeAsync(recordEvent, ["main-window-hidden"])).toBe(true);

        await requestClose(id);

        await waitFor(
          async () => ((await mappedWindows(pid)).length === 0 ? true : undefined),
          "the window to hide",
        );
        expect(
          await waitFor(async () => {
            const payloads = await heard(session, "main-window-hidden");
            return payloads.length > 0 ? payloads : undefined;
          }, '"main-window-hidden" to arrive'),
        ).toEqual([null]);
        // Still the same page in the same process: the window was hidden, not destroyed.
        expect(isAlive(pid)).toBe(true);
        expect(await session.executeSync("return window.__FW_IPC__.windowLabel;")).toBe("main");
      });
    } finally {
      await watcher.stop();
      await bus.stop();
    }
  });

  test.each([
    ["no watcher on the bus", undefined],
    ["a watcher with no host to draw the item", { host: false }],
  ])("with %s, a close request on the main window ends the program with 0", async (_, watcherOptions) => {
    const bus = await privateBus(sandbox.env);
    const watcher = watcherOptions ? await startWatcher(watcherBinary, bus.env, watcherOptions) : undefined;
    const launched = new Launched(hostBinary, [], bus.env);
    try {
      const id = await mainWindowId(launched.pid, 60_000);
      if (watcher) await waitFor(async () => watcher.items.length > 0 || undefined, "the item to register");
      await requestClose(id);
      expect(await launched.exit(10_000)).toEqual({ code: 0, signal: null });
    } finally {
      await launched.stop();
      await watcher?.stop();
      await bus.stop();
    }
  });

  test("Ctrl+Q ends the program from the main window's menu while the tray shows", async () => {
    const bus = await privateBus(sandbox.env);
    const watcher = await startWatcher(watcherBinary, bus.env);
    try {
      await withSession({ binary: hostBinary, env: bus.env }, async (session, driver) => {
        const pid = driver.programPid()!;
        const id = await mainWindowId(pid);
        await waitFor(async () => watcher.items.length > 0 || undefined, "the tray item to register");
        await waitFor(
          async () =>
            ((await session.executeSync("return window.innerHeight;")) as number) < 800 || undefined,
          "the page's application menu to show",
        );
        await sendKeys(id, "key", ["ctrl+q"]);
        await waitFor(async () => (isAlive(pid) ? undefined : true), "the program to end");
      });
    } finally {
      await watcher.stop();
      await bus.stop();
    }
  });

  test("the agenda shares the main window's web process; after a crash the pages load again and one line says so", async () => {
    const webProcesses = (pid: number) =>
      descendants(pid).filter((p) => {
        try {
          return readFileSync(`/proc/${p}/comm`, "utf8").startsWith("WebKitWebProces");
        } catch {
          return false;
        }
      });
    await withSession({ binary: hostBinary, env: sandbox.env }, async (session, driver) => {
      const pid = driver.programPid()!;
      const handles = await waitFor(async () => {
        const found = (await session.command("GET", "/window/handles")) as string[];
        return found.length === 2 ? found : undefined;
      }, "the main window and the agenda");
      const labels: string[] = [];
      for (const handle of handles) {
        await session.command("POST", "/window", { handle });
        labels.push(
          await waitFor(
            async () =>
              (await session.executeSync(
                "return window.__FW_IPC__ && window.__FW_IPC__.windowLabel;",
              )) as string,
            "the bridge in every window",
          ),
        );
      }
      expect([...labels].sort()).toEqual(["agenda", "main"]);
      const [web, ...others] = webProcesses(pid);
      expect(others).toEqual([]);
      // The page's own title comes back only when the main page is loaded again.
      const id = await mainWindowId(pid);
      await session.command("POST", "/window", { handle: handles[labels.indexOf("main")] });
      expect(
        await session.executeAsync(invokeInPage, ["plugin:window|set_title", { title: "before" }, false]),
      ).toEqual({ resolved: null });
      const title = async () => (await mappedWindows(pid)).find((w) => w.id === id)?.name;
      await waitFor(async () => ((await title()) === "before" ? true : undefined), "the changed title");

      // The driver's session ends with the page; the program goes on.
      process.kill(web!, "SIGKILL");
      const again = await waitFor(
        () => {
          const now = webProcesses(pid);
          return now.length > 0 && !now.includes(web!) ? now : undefined;
        },
        "a new web process",
        30_000,
      );
      expect(again).toHaveLength(1);
      await waitFor(
        async () => ((await title()) === "Tembrio" ? true : undefined),
        "the main page loaded again",
        45_000,
      );
      expect(webProcesses(pid)).toEqual(again);
      const lines = driver.log
        .join("")
        .match(/the web process of window \w+ ended \(crashed\); loading every window again/g);
      expect(lines).toHaveLength(1);
    });
  }, 120_000);

  test('a widget window is refused "plugin:window|set_title" with the ACL text, and may ask who the app is', async () => {
    const env = { ...sandbox.env, TEMBRIO_TEST_EXTRA_WINDOW: "widget-1" };
    await withSession({ binary: hostBinary, env }, async (session) => {
      const handles = await waitFor(async () => {
        const found = (await session.command("GET", "/window/handles")) as string[];
        // The main window, the agenda pop-up made hidden at start and the extra one.
        return found.length === 3 ? found : undefined;
      }, "every window to be known to the driver");
      const labels: Record<string, string> = {};
      for (const handle of handles) {
        await session.command("POST", "/window", { handle });
        const label = await waitFor(
          async () =>
            (await session.executeSync(
              "return window.__FW_IPC__ && window.__FW_IPC__.windowLabel;",
            )) as string,
          "the bridge in every window",
        );
        labels[label] = handle;
      }
      expect(Object.keys(labels).sort()).toEqual(["agenda", "main", "widget-1"]);

      const invoke = (command: string, payload: unknown) =>
        session.executeAsync(invokeInPage, [command, payload, false]);
      await session.command("POST", "/window", { handle: labels["widget-1"] });
      expect(await invoke("plugin:window|set_title", { title: "x" })).toEqual({
        rejected: "Command plugin:window|set_title not allowed by ACL",
      });
      expect(await invoke("plugin:app|name", {})).toEqual({ resolved: "Tembrio" });
      expect(await invoke("plugin:app|supports_multiple_windows", {})).toEqual({ resolved: true });

      await session.command("POST", "/window", { handle: labels.main });
      expect(await invoke("plugin:window|set_title", { title: "Tembrio" })).toEqual({ resolved: null });
    });
  });

  test("the page's own application menu shows as a bar whose Edit entries work on the focused field", async () => {
    await withSession({ binary: hostBinary, env: sandbox.env }, async (session, driver) => {
      const pid = driver.programPid()!;
      const id = await mainWindowId(pid);
      // The bar above the web view takes its height from the 800 pixels of the window.
      await waitFor(
        async () => ((await session.executeSync("return window.innerHeight;")) as number) < 800 || undefined,
        "the page's application menu to show",
      );
      await pageState(session, routeShown, "the first route");
      expect(await session.executeSync(addTextField)).toBe(true);
      await sendKeys(id, "type", ["rkq"]);
      await waitFor(async () => (await fieldState(session)).value === "rkq" || undefined, "the typed text");

      // "Edit" is the bar's first entry; from its opened menu, Up reaches its last entry, "Select All".
      await clickAt(id, 12, 10);
      await waitFor(
        async () => (await mappedWindows(pid)).find((window) => window.id !== id),
        "the Edit menu",
      );
      await sendKeys(null, "key", ["Up", "Return"]);
      expect(
        await waitFor(async () => {
          const state = await fieldState(session);
          return state.end === 3 ? state : undefined;
        }, "the field's text to be selected"),
      ).toEqual({ value: "rkq", start: 0, end: 3 });
    });
  });

  test('menu items chosen by click or accelerator reach the page as "menu://item-chosen"; typing still types', async () => {
    await withSession({ binary: hostBinary, env: sandbox.env }, async (session, driver) => {
      const pid = driver.programPid()!;
      const id = await mainWindowId(pid);
      expect(await session.executeAsync(recordEvent, ["menu://item-chosen"])).toBe(true);
      // Replaces the page's own menu; the ids are ones the page does not act on.
      expect(await session.executeAsync(buildMenu)).toBe(true);
      await pageState(session, routeShown, "the first route");
      expect(await session.executeSync(addTextField)).toBe(true);

      await sendKeys(id, "type", ["rkq"]);
      await waitFor(async () => (await fieldState(session)).value === "rkq" || undefined, "the typed text");
      expect(await heard(session, "menu://item-chosen")).toEqual([]);

      const chosen = (count: number) =>
        waitFor(async () => {
          const ids = await heard(session, "menu://item-chosen");
          return ids.length >= count ? ids : undefined;
        }, `${count} menu item(s) to be chosen`);
      await sendKeys(id, "key", ["ctrl+k"]);
      expect(await chosen(1)).toEqual([{ id: "probe-palette" }]);
      await sendKeys(id, "key", ["F1"]);
      expect(await chosen(2)).toEqual([{ id: "probe-palette" }, { id: "probe-help" }]);
      // A click on "Help", the bar's first entry at its left end, opens its menu; a click on the first
      // entry there chooses it.
      await clickAt(id, 12, 10);
      const popup = await waitFor(async () => {
        const found = await mappedWindows(pid);
        return found.find((window) => window.id !== id);
      }, "the Help menu to open");
      await clickAt(popup.id, 20, 12);
      expect(await chosen(3)).toEqual([{ id: "probe-palette" }, { id: "probe-help" }, { id: "probe-help" }]);
      expect((await fieldState(session)).value).toBe("rkq");
    });
  });
});

// Desktop widgets on the real host under Xvfb: the main window's stored widget list makes the windows,
// each takes its settings and shows its layout, a moved widget comes back there after a restart, and
// switching widgets off closes them.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { PrivateKeyring } from "./lib/keyring.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { descendants, isAlive, waitFor } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { startStandinOn, type RunningStandin } from "./lib/standin.mjs";
import { openSession, WebDriverError, type Session } from "./lib/webdriver.mjs";
import { invokeInPage } from "./page_scripts.ts";

const standinPort = 8765;

/** Changes the stored preferences of the main window; the reload that follows reads them. */
const storePreferences = `
  const [changes] = arguments;
  const root = JSON.parse(localStorage.getItem("persist:root") || "{}");
  const preferences = JSON.parse(root.preferences || '{"calendarView":"week","theme":"system"}');
  root.preferences = JSON.stringify({ ...preferences, ...changes });
  if (!root._persist) root._persist = JSON.stringify({ version: 2, rehydrated: true });
  localStorage.setItem("persist:root", JSON.stringify(root));
  return true;
`;

const pageFacts = `
  const layout = document.querySelector("[data-layout]");
  return {
    label: window.__FW_IPC__ ? window.__FW_IPC__.windowLabel : null,
    layout: layout ? layout.getAttribute("data-layout") : null,
    route: document.querySelector("[data-route]") ? document.querySelector("[data-route]").getAttribute("data-route") : null,
    stored: localStorage.getItem("tembrio.widget.1.position"),
  };
`;

interface PageFacts {
  label: string | null;
  layout: string | null;
  route: string | null;
  stored: string | null;
}

type Opened = Awaited<ReturnType<typeof openSession>>;

describe.skipIf(!exists(hostBinary))("desktop widgets on the real host", () => {
  let sandbox: Sandbox;
  let keyring: PrivateKeyring;
  let standin: RunningStandin;
  let hostEnv: NodeJS.ProcessEnv;
  const running: Opened[] = [];

  beforeAll(async () => {
    sandbox = makeSandbox();
    const home = join(sandbox.root, "home");
    mkdirSync(home);
    keyring = await PrivateKeyring.start({
      home,
      dataHome: sandbox.env.XDG_DATA_HOME!,
      runtimeDir: sandbox.env.XDG_RUNTIME_DIR!,
    });
    standin = await startStandinOn(standinPort);
    hostEnv = { ...sandbox.env, ...keyring.busEnv(), HOME: home };
  }, 90_000);

  afterEach(async () => {
    for (const opened of running.splice(0)) await opened.close();
  });

  afterAll(async () => {
    await standin?.close();
    await keyring?.stop();
    sandbox?.remove();
  });

  async function startHost() {
    const opened = await openSession({ binary: hostBinary, env: hostEnv });
    running.push(opened);
    const pid = await waitFor(() => opened.driver.programPid(), "the host's pid");
    return { session: opened.session, pid, opened };
  }

  async function endHost(host: { opened: Opened; pid: number }) {
    running.splice(running.indexOf(host.opened), 1);
    await host.opened.close();
    await waitFor(() => (isAlive(host.pid) ? undefined : true), "the host to end");
  }

  /**
   * Ends the host as the program ends itself (the process plugin, as the tray's quit item does), so its
   * web engine writes the pages' local storage out on its way down; ending it from outside (the driver's
   * kill) loses what was stored in the last moments. Waits until the engine's processes are gone too.
   */
  async function quitHost(host: { session: Session; opened: Opened; pid: number }, mainHandle: string) {
    const engine = descendants(host.pid);
    await host.session.command("POST", "/window", { handle: mainHandle });
    // Asked a moment later, so this script's answer leaves before the program goes.
    await host.session.executeSync(
      'setTimeout(() => window.__FW_IPC__.invoke("plugin:process|exit", { code: 0 }), 100); return true;',
    );
    await waitFor(() => ([host.pid, ...engine].some(isAlive) ? undefined : true), "the host to quit");
    await endHost(host);
  }

  /** Every window the driver knows, by label, with what its page shows; waits until `until` holds. */
  async function windows(
    session: Session,
    until: (byLabel: Record<string, PageFacts>) => boolean,
    what: string,
  ) {
    let seen = {};
    return waitFor(
      async () => {
        const handles = (await session.command("GET", "/window/handles")) as string[];
        const byLabel: Record<string, PageFacts & { handle: string }> = {};
        seen = byLabel;
        for (const handle of handles) {
          try {
            await session.command("POST", "/window", { handle });
            const facts = (await session.executeSync(pageFacts)) as PageFacts;
            if (facts.label) byLabel[facts.label] = { ...facts, handle };
          } catch (error) {
            // A window that closed, or a page still loading, is looked at again on the next round.
            if (!(error instanceof WebDriverError)) throw error;
          }
        }
        return until(byLabel) ? byLabel : undefined;
      },
      what,
      45_000,
    ).catch((error: unknown) => {
      throw new Error(`${String(error)}; the windows last seen: ${JSON.stringify(seen)}`);
    });
  }

  const inWindow = async (session: Session, handle: string, command: string, payload: unknown = {}) => {
    await session.command("POST", "/window", { handle });
    return session.executeAsync(invokeInPage, [command, payload, false]);
  };

  // Two starts of the host and a quit: twice the time a single start may take on a loaded machine.
  test("stored widgets open as windows with their layouts, keep a moved place across a restart, and close when switched off", async () => {
    const token = await standin.signIn();
    const first = await startHost();
    const main = await windows(first.session, (w) => w.main !== undefined, "the main window");
    await first.session.command("POST", "/window", { handle: main.main!.handle });
    expect(await first.session.executeAsync(invokeInPage, ["secure_token_save", { token }, false])).toEqual({
      resolved: null,
    });
    const widgets = [
      { id: 1, layout: "today", mode: "top", accent: "blue", theme: "dark" },
      { id: 2, layout: "clock", mode: "desktop", accent: "teal", theme: "light" },
    ];
    expect(await first.session.executeSync(storePreferences, [{ widgetsEnabled: true, widgets }])).toBe(true);
    await first.session.command("POST", "/refresh", {});

    const open = await windows(
      first.session,
      (w) => w["widget-1"]?.layout === "today" && w["widget-2"]?.layout === "clock",
      "both widget windows with their layouts",
    );
    expect(Object.keys(open).sort()).toEqual(["main", "widget-1", "widget-2"]);
    expect(await inWindow(first.session, open["widget-1"]!.handle, "plugin:window|is_visible")).toEqual({
      resolved: true,
    });
    expect(
      await inWindow(first.session, open["widget-2"]!.handle, "plugin:window|set_title", { title: "x" }),
    ).toEqual({
      rejected: "Command plugin:window|set_title not allowed by ACL",
    });

    // A move is remembered half a second after it ends.
    expect(
      await inWindow(first.session, open["widget-1"]!.handle, "plugin:window|set_position", {
        x: 200,
        y: 150,
      }),
    ).toEqual({ resolved: null });
    const stored = await waitFor(async () => {
      const facts = (await first.session.executeSync(pageFacts)) as PageFacts;
      return facts.stored?.includes('{"x":200,"y":150}') ? facts.stored : undefined;
    }, "the moved place to be stored");
    expect(JSON.parse(stored).last).toMatch(/@\d+x\d+$/);
    await quitHost(first, main.main!.handle);

    const second = await startHost();
    // Both pages up: each window writes the stored preferences it started with back once, and a late
    // write would undo the change below.
    const again = await windows(
      second.session,
      (w) => w["widget-1"]?.layout === "today" && w["widget-2"]?.layout === "clock",
      "both widgets after the restart",
    );
    const placed = await waitFor(async () => {
      const where = (await inWindow(
        second.session,
        again["widget-1"]!.handle,
        "plugin:window|outer_position",
      )) as {
        resolved?: { x: number; y: number };
      };
      return where.resolved?.x === 200 ? where.resolved : undefined;
    }, "widget 1 at its stored place");
    expect(placed).toEqual({ x: 200, y: 150 });

    await second.session.command("POST", "/window", { handle: again.main!.handle });
    expect(await second.session.executeSync(storePreferences, [{ widgetsEnabled: false }])).toBe(true);
    await second.session.command("POST", "/refresh", {});
    const closed = await windows(
      second.session,
      (w) => w.main !== undefined && w["widget-1"] === undefined && w["widget-2"] === undefined,
      "every widget window to close",
    );
    expect(Object.keys(closed)).toEqual(["main"]);
  }, 180_000);
});

// The real host's tray on a private session bus: a test StatusNotifierWatcher takes the item; activating
// it opens and closes the agenda pop-up, it shows the program's logo until a tray update puts the badge in
// its pixels, the exported menu holds the host's items and its quit item ends the program; without a
// watcher the program runs on.
import { execFileSync } from "node:child_process";
import { join } from "node:path";

import { afterEach, beforeEach, describe, expect, test } from "vitest";

import { busCall, busProperty, privateBus, startWatcher } from "./lib/bus.mjs";
import { Launched } from "./lib/launch.mjs";
import { appIconPngBinary, exists, hostBinary, watcherBinary } from "./lib/paths.mjs";
import { readRgbaPng } from "./lib/png.mjs";
import { isAlive, sleep, waitFor } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { withSession } from "./lib/webdriver.mjs";
import { mappedWindows, startWindowManager } from "./lib/x11.mjs";
import { invokeInPage } from "./page_scripts.ts";

const ITEM = "/StatusNotifierItem";
const onPath = (program: string) =>
  (process.env.PATH ?? "").split(":").some((dir) => exists(`${dir}/${program}`));
type Rect = { x: number; y: number; width: number; height: number };
const onScreen = (w: Rect) => w.x + w.width > 0 && w.y + w.height > 0 && w.x < 1920 && w.y < 1080;
const MENU = "/MenuBar";

describe.skipIf(!exists(hostBinary) || !exists(watcherBinary))("the tray on a desktop bus", () => {
  let sandbox: Sandbox;
  let bus: Awaited<ReturnType<typeof privateBus>>;
  let watcher: Awaited<ReturnType<typeof startWatcher>> | undefined;
  let launched: Launched | undefined;

  beforeEach(async () => {
    sandbox = makeSandbox();
    bus = await privateBus(sandbox.env);
  });
  afterEach(async () => {
    await launched?.stop();
    launched = undefined;
    await watcher?.stop();
    watcher = undefined;
    await bus.stop();
    sandbox.remove();
  });

  /** Starts the program in the background (no main window) and waits for its item to register. */
  async function startRegistered() {
    watcher = await startWatcher(watcherBinary, bus.env);
    launched = new Launched(hostBinary, ["--autostart"], bus.env);
    const w = watcher;
    const [service] = await waitFor(
      async () => (w.items.length > 0 ? w.items : undefined),
      "the item to register",
    );
    return { service, pid: launched.pid };
  }

  /** Activates the item at (1700, 1050) and sees the agenda map there. */
  async function expectAgendaAtPoint(service: string, pid: number) {
    await busCall(bus.env, service, ITEM, "org.kde.StatusNotifierItem.Activate", ["1700", "1050"]);
    // 1920 x 1080 screen: centred on the point (1700 - 170), above it (1050 - 460 - 6).
    const agenda = await waitFor(async () => {
      const shown = await mappedWindows(pid);
      return shown.find((w) => w.width === 340 && w.height === 460 && onScreen(w));
    }, "the agenda pop-up to map");
    expect({ x: agenda.x, y: agenda.y }).toEqual({ x: 1530, y: 584 });
  }

  test("activating the item opens the agenda at the point, and activating it again closes it", async () => {
    const { service, pid } = await startRegistered();
    expect(service).toMatch(/^org\.kde\.StatusNotifierItem-\d+-\d+$/);

    await expectAgendaAtPoint(service, pid);

    await sleep(600); // longer than a double click, which would also show the main window
    await busCall(bus.env, service, ITEM, "org.kde.StatusNotifierItem.Activate", ["1700", "1050"]);
    await waitFor(
      async () => ((await mappedWindows(pid)).length === 0 ? true : undefined),
      "the agenda to hide",
    );
  });

  test.skipIf(!onPath("openbox"))(
    "under a window manager the agenda made at start never shows before a click, and the first click opens it at the point",
    async () => {
      const manager = await startWindowManager("openbox", ["--sm-disable"]);
      try {
        const { service, pid } = await startRegistered();
        // The pop-up is drawn once out of sight at start: whatever maps meanwhile stays off the screen,
        // and nothing is left mapped.
        const seenOnScreen: Rect[] = [];
        await waitFor(async () => {
          const shown = await mappedWindows(pid);
          seenOnScreen.push(...shown.filter(onScreen));
          return shown.length === 0 ? true : undefined;
        }, "the agenda drawn at start to unmap");
        await sleep(1000);
        seenOnScreen.push(...(await mappedWindows(pid)));
        expect(seenOnScreen).toEqual([]);

        await expectAgendaAtPoint(service, pid);
      } finally {
        await manager.stop();
      }
    },
  );

  test.skipIf(!exists(appIconPngBinary))(
    "before any update the item shows the program's logo, the picture the desktop install puts in place",
    async () => {
      const { service } = await startRegistered();
      const printed = await busProperty(bus.env, service, ITEM, "org.kde.StatusNotifierItem", "IconPixmap");
      expect(/\(32, 32, \[/.exec(printed)).not.toBeNull();
      const shown = [...printed.matchAll(/0x([0-9a-f]{2})/g)].map((m) => parseInt(m[1], 16));

      const icons = join(sandbox.root, "icons");
      execFileSync(appIconPngBinary, [icons]);
      const logo = readRgbaPng(join(icons, "32x32/apps/tembrio.png"));
      const argb: number[] = [];
      for (let i = 0; i < logo.rgba.length; i += 4)
        argb.push(logo.rgba[i + 3], ...logo.rgba.subarray(i, i + 3));
      expect(shown).toEqual(argb);
      expect(new Set(argb).size).toBeGreaterThan(4); // a drawing, not one colour
    },
  );

  test("a tray update puts the drawn badge into IconPixmap and the tooltip into ToolTip", async () => {
    watcher = await startWatcher(watcherBinary, bus.env);
    await withSession({ binary: hostBinary, args: ["--autostart"], env: bus.env }, async (session) => {
      const w = watcher!;
      const [service] = await waitFor(async () => (w.items.length > 0 ? w.items : undefined), "the item");
      const update = {
        tooltip: "Standup in 12 min",
        badge: { text: "12", urgency: "soon" },
        nextLabel: "Join Standup",
        nextEnabled: true,
        joinUrl: "https://meet.example/standup",
        openLabel: "Open",
        agendaLabel: "Today",
        quitLabel: "Quit",
      };
      expect(await session.executeAsync(invokeInPage, ["tray_update", { update }, false])).toEqual({
        resolved: null,
      });

      const printed = await busProperty(bus.env, service, ITEM, "org.kde.StatusNotifierItem", "IconPixmap");
      const size = /\(32, 32, \[/.exec(printed);
      expect(size).not.toBeNull();
      const bytes = [...printed.matchAll(/0x([0-9a-f]{2})/g)].map((m) => parseInt(m[1], 16));
      expect(bytes).toHaveLength(32 * 32 * 4);
      const argb = (x: number, y: number) => bytes.slice((y * 32 + x) * 4, (y * 32 + x) * 4 + 4);
      expect(argb(0, 0)).toEqual([0, 0, 0, 0]);
      expect(argb(16, 0)).toEqual([255, 217, 119, 6]); // amber, opaque
      expect(argb(2, 10)).toEqual([255, 255, 255, 255]); // the "1" at scale 4
      let white = 0;
      for (let i = 0; i < bytes.length; i += 4) if (bytes.slice(i, i + 4).every((b) => b === 255)) white += 1;
      expect(white).toBe(19 * 16); // the 19 set font pixels of "1" and "2", 4 x 4 each

      const tooltip = await busProperty(bus.env, service, ITEM, "org.kde.StatusNotifierItem", "ToolTip");
      expect(tooltip).toContain("'Standup in 12 min'");
      const layout = await busCall(bus.env, service, MENU, "com.canonical.dbusmenu.GetLayout", [
        "0",
        "-1",
        "[]",
      ]);
      expect([...layout.matchAll(/'label': <'([^']*)'>/g)].map((m) => m[1])).toEqual([
        "Open",
        "Today",
        "Join Standup",
        "Quit",
      ]);
    });
  });

  test("the exported menu holds the items in order, and a click on quit ends the program with 0", async () => {
    const { service } = await startRegistered();
    const layout = await busCall(bus.env, service, MENU, "com.canonical.dbusmenu.GetLayout", [
      "0",
      "-1",
      "[]",
    ]);
    const entries = [
      ...layout.matchAll(/'label': <'([^']*)'>, 'enabled': <(true|false)>|'type': <'separator'>/g),
    ].map((m) => (m[1] === undefined ? "-" : `${m[1]}:${m[2]}`));
    expect(entries).toEqual(["Abrir:true", "Hoy:true", "\u2014:false", "-", "Salir:true"]);

    await busCall(bus.env, service, MENU, "com.canonical.dbusmenu.Event", ["5", "'clicked'", "<''>", "0"]);
    expect(await launched!.exit(10_000)).toEqual({ code: 0, signal: null });
  });

  test("without a watcher the program starts, runs on and says once that there is no tray", async () => {
    launched = new Launched(hostBinary, ["--autostart"], bus.env);
    const l = launched;
    await waitFor(
      async () => (l.stderr().includes("no system tray is running") ? true : undefined),
      "the notice",
    );
    await sleep(1000);
    expect(isAlive(launched.pid)).toBe(true);
    expect(launched.stderr().match(/no system tray is running/g)).toHaveLength(1);
  });
});

// Five desktop widgets of mixed layouts under a window manager, through three restarts of the real host:
// none opens over another, and each comes back where it was (the one the user dragged included).
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { HostStack, type Host } from "./lib/host_stack.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { sleep, waitFor } from "./lib/proc.mjs";
import { invokeInWindow, windowsByLabel, type WindowFacts } from "./lib/windows.mjs";
import { dragBy, mappedWindows, startWindowManager } from "./lib/x11.mjs";
import { invokeInPage, storePreferences } from "./page_scripts.ts";

const onPath = (program: string) =>
  (process.env.PATH ?? "").split(":").some((dir) => exists(`${dir}/${program}`));
const layouts = ["next", "today", "week", "clock", "next"] as const;
const widgets = layouts.map((layout, i) => ({
  id: i + 1,
  layout,
  mode: "desktop",
  accent: "blue",
  theme: "dark",
}));
const labels = widgets.map((w) => `widget-${w.id}`);
const sizes = { next: [300, 160], today: [300, 320], week: [360, 330], clock: [300, 180] } as const;
const allOpen = (w: Record<string, WindowFacts>) =>
  w.main !== undefined && widgets.every((widget) => w[`widget-${widget.id}`]?.layout === widget.layout);

type Rect = { x: number; y: number; width: number; height: number };
const overlap = (a: Rect, b: Rect) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

describe.skipIf(!exists(hostBinary) || !onPath("openbox"))("five widgets through restarts", () => {
  let stack: HostStack;
  let windowManager: Awaited<ReturnType<typeof startWindowManager>>;

  beforeAll(async () => {
    windowManager = await startWindowManager("openbox", ["--sm-disable"]);
    stack = await HostStack.start();
  }, 90_000);

  afterAll(async () => {
    await stack?.stop();
    await windowManager?.stop();
  });

  /** Each widget's place once all five are mapped and have stopped moving, by label. */
  async function settledPlaces(
    host: Host,
  ): Promise<{ byLabel: Record<string, Rect>; open: Record<string, WindowFacts> }> {
    // Six pages start at once on a loaded machine: give them twice the usual time.
    const open = await windowsByLabel(host.session, allOpen, "the five widgets").catch(() =>
      windowsByLabel(host.session, allOpen, "the five widgets"),
    );
    let last = "";
    const byLabel = await waitFor(
      async () => {
        await sleep(300);
        const now: Record<string, Rect> = {};
        for (const label of labels) {
          const where = (await invokeInWindow(
            host.session,
            open[label]!.handle,
            "plugin:window|outer_position",
          )) as {
            resolved?: { x: number; y: number };
          };
          const layout = widgets[labels.indexOf(label)]!.layout;
          if (!where.resolved) return undefined;
          now[label] = { ...where.resolved, width: sizes[layout][0], height: sizes[layout][1] };
        }
        // The X server agrees, and all five are on the screen.
        const mapped = (await mappedWindows(host.pid)).map((w) => `${w.x},${w.y}`).sort();
        const told = Object.values(now).map((r) => `${r.x},${r.y}`);
        if (!told.every((p) => mapped.includes(p))) return undefined;
        const key = JSON.stringify(now);
        const still = key === last;
        last = key;
        return still ? now : undefined;
      },
      "the widgets to stay still",
      45_000,
    );
    return { byLabel, open };
  }

  test("none over another, and each where it was after every start", async () => {
    const token = await stack.standin.signIn();
    const first = await stack.startHost();
    const main = await windowsByLabel(first.session, (w) => w.main !== undefined, "the main window");
    await first.session.command("POST", "/window", { handle: main.main!.handle });
    expect(await first.session.executeAsync(invokeInPage, ["secure_token_save", { token }, false])).toEqual({
      resolved: null,
    });
    // A page still starting may write its own older preferences over these: write them until they hold.
    let opened: Record<string, WindowFacts> | undefined;
    for (let attempt = 1; attempt <= 3 && !opened; attempt += 1) {
      await first.session.command("POST", "/window", { handle: main.main!.handle });
      expect(await first.session.executeSync(storePreferences, [{ widgetsEnabled: true, widgets }])).toBe(
        true,
      );
      await first.session.command("POST", "/refresh", {});
      opened = await windowsByLabel(first.session, allOpen, "the five widgets").catch(() => undefined);
    }
    let { byLabel: places } = await settledPlaces(first);
    const rects = Object.values(places);
    for (const [i, a] of rects.entries())
      for (const b of rects.slice(i + 1)) expect(overlap(a, b), JSON.stringify([a, b])).toBe(false);

    // The user drags widget 3 to the left; that place is kept as well.
    const three = places["widget-3"]!;
    await dragBy(three.x + Math.round(three.width / 2), three.y + 5, -700, 0);
    await waitFor(async () => {
      const now = (await settledPlaces(first)).byLabel["widget-3"]!;
      return now.x === three.x - 700 ? true : undefined;
    }, "widget 3 at its new place");
    places = { ...places, "widget-3": { ...three, x: three.x - 700 } };
    await sleep(1500); // its save, half a second after the last move
    let mainHandle = main.main!.handle;
    let host = first;

    for (let start = 1; start <= 3; start += 1) {
      await stack.quitHost(host, mainHandle);
      host = await stack.startHost();
      const { byLabel, open } = await settledPlaces(host).catch((error: unknown) => {
        throw new Error(`start ${start + 1}: ${String(error)}`);
      });
      expect(byLabel, `start ${start + 1}`).toEqual(places);
      mainHandle = open.main!.handle;
    }
  }, 400_000);
});

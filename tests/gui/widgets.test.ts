// Desktop widgets on the real host under Xvfb: the main window's stored widget list makes the windows,
// each takes its settings and shows its layout, comes back to its placed spot after a restart (a move the
// user did not make is not kept), and switching widgets off closes them.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { HostStack } from "./lib/host_stack.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { sleep, waitFor } from "./lib/proc.mjs";
import { invokeInWindow, windowsByLabel } from "./lib/windows.mjs";
import { mappedWindows } from "./lib/x11.mjs";
import { invokeInPage, storePreferences } from "./page_scripts.ts";

const storedPlace = 'return localStorage.getItem("tembrio.widget.1.position");';

describe.skipIf(!exists(hostBinary))("desktop widgets on the real host", () => {
  let stack: HostStack;

  beforeAll(async () => {
    stack = await HostStack.start();
  }, 90_000);

  afterEach(async () => {
    await stack.endHosts();
  });

  afterAll(async () => {
    await stack?.stop();
  });

  // Two starts of the host and a quit: twice the time a single start may take on a loaded machine.
  test("stored widgets open as windows with their layouts, keep their placed spot across a restart, and close when switched off", async () => {
    const token = await stack.standin.signIn();
    const first = await stack.startHost();
    const main = await windowsByLabel(first.session, (w) => w.main !== undefined, "the main window");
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

    const open = await windowsByLabel(
      first.session,
      (w) => w["widget-1"]?.layout === "today" && w["widget-2"]?.layout === "clock",
      "both widget windows with their layouts",
    );
    expect(Object.keys(open).sort()).toEqual(["agenda", "main", "widget-1", "widget-2"]);
    // Each window is its layout's size: the web view's own natural size does not stretch a short one.
    const sizes = (await mappedWindows(first.pid)).map((w) => `${w.width}x${w.height}`);
    expect(sizes).toEqual(expect.arrayContaining(["300x320", "300x180"]));
    expect(await invokeInWindow(first.session, open["widget-1"]!.handle, "plugin:window|is_visible")).toEqual(
      {
        resolved: true,
      },
    );
    expect(
      await invokeInWindow(first.session, open["widget-2"]!.handle, "plugin:window|set_title", {
        title: "x",
      }),
    ).toEqual({
      rejected: "Command plugin:window|set_title not allowed by ACL",
    });

    // The placement keeps its own spot; a move the user did not make (here a page's own call) is not kept.
    const placedAt = await waitFor(async () => {
      const place = (await first.session.executeSync(storedPlace)) as string | null;
      return place
        ? (JSON.parse(place) as { byScreen: Record<string, { x: number; y: number }>; last: string })
        : undefined;
    }, "the placed spot to be stored");
    expect(placedAt.last).toMatch(/@\d+x\d+$/);
    const spot = placedAt.byScreen[placedAt.last]!;
    expect(
      await invokeInWindow(first.session, open["widget-1"]!.handle, "plugin:window|set_position", {
        x: 200,
        y: 150,
      }),
    ).toEqual({ resolved: null });
    await sleep(1500);
    expect(JSON.parse((await first.session.executeSync(storedPlace)) as string)).toEqual(placedAt);
    await stack.quitHost(first, main.main!.handle);

    const second = await stack.startHost();
    // Both pages up: each window writes the stored preferences it started with back once, and a late
    // write would undo the change below.
    const again = await windowsByLabel(
      second.session,
      (w) => w["widget-1"]?.layout === "today" && w["widget-2"]?.layout === "clock",
      "both widgets after the restart",
    );
    const placed = await waitFor(async () => {
      const where = (await invokeInWindow(
        second.session,
        again["widget-1"]!.handle,
        "plugin:window|outer_position",
      )) as {
        resolved?: { x: number; y: number };
      };
      return where.resolved?.x === spot.x ? where.resolved : undefined;
    }, "widget 1 at its stored place");
    expect(placed).toEqual(spot);

    await second.session.command("POST", "/window", { handle: again.main!.handle });
    expect(await second.session.executeSync(storePreferences, [{ widgetsEnabled: false }])).toBe(true);
    await second.session.command("POST", "/refresh", {});
    const closed = await windowsByLabel(
      second.session,
      (w) => w.main !== undefined && w["widget-1"] === undefined && w["widget-2"] === undefined,
      "every widget window to close",
    );
    expect(Object.keys(closed).sort()).toEqual(["agenda", "main"]);
  }, 180_000);
});

// Dragging a desktop widget by its frame on the real host under Xvfb, without a window manager (the
// toolkit's own move) and with one: every drag of five in a row moves the widget by its amount, also when
// the pointer leaves before the program hears of the press, and the last place is kept across a quit and a
// new start.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { HostStack } from "./lib/host_stack.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { sleep, waitFor } from "./lib/proc.mjs";
import { invokeInWindow, windowsByLabel } from "./lib/windows.mjs";
import { dragBy, mappedWindows, startWindowManager, type MappedWindow } from "./lib/x11.mjs";
import { invokeInPage, storePreferences } from "./page_scripts.ts";

const onPath = (program: string) =>
  (process.env.PATH ?? "").split(":").some((dir) => exists(`${dir}/${program}`));
const widgetsKept =
  'return JSON.parse(JSON.parse(localStorage.getItem("persist:root") || "{}").preferences || "{}").widgetsEnabled === true;';
const storedPlace = 'return localStorage.getItem("tembrio.widget.1.position");';
// Cumulative from (700, 300): all on the screen, and the last place is not the first.
const drags: [number, number][] = [
  [-300, 150],
  [250, -100],
  [-150, -120],
  [400, 60],
  [-200, 80],
];

describe.skipIf(!exists(hostBinary))("dragging a widget on the real host", () => {
  describe.each([
    { manager: null, name: "without a window manager" },
    { manager: "openbox", name: "with openbox" },
  ])("$name", ({ manager }) => {
    let stack: HostStack;
    let windowManager: Awaited<ReturnType<typeof startWindowManager>> | undefined;

    beforeAll(async () => {
      if (manager) windowManager = await startWindowManager(manager, ["--sm-disable"]);
      stack = await HostStack.start();
    }, 90_000);

    afterEach(async () => {
      await stack.endHosts();
    });

    afterAll(async () => {
      await stack?.stop();
      await windowManager?.stop();
    });

    /** The widget's window as the X server has it, once it has stopped moving. */
    async function settledWidget(
      pid: number,
      size: { width: number; height: number },
    ): Promise<MappedWindow> {
      let last: MappedWindow | undefined;
      return waitFor(async () => {
        await sleep(200);
        const now = (await mappedWindows(pid)).find(
          (w) => w.width === size.width && w.height === size.height,
        );
        const still = now && last && now.x === last.x && now.y === last.y;
        last = now;
        return still ? now : undefined;
      }, "the widget window to stay still");
    }

    test.skipIf(manager !== null && !onPath(manager))(
      "five drags in a row each move the widget, and its last place stays across a quit and a start",
      async () => {
        const token = await stack.standin.signIn();
        const first = await stack.startHost();
        const main = await windowsByLabel(first.session, (w) => w.main !== undefined, "the main window");
        await first.session.command("POST", "/window", { handle: main.main!.handle });
        expect(
          await first.session.executeAsync(invokeInPage, ["secure_token_save", { token }, false]),
        ).toEqual({
          resolved: null,
        });
        // Above the main window, which a window manager may place over the widget's spot.
        const widgets = [{ id: 1, layout: "today", mode: "top", accent: "blue", theme: "dark" }];
        // A page still starting may write its own older preferences over these: read them back after the reload.
        for (let attempt = 1; attempt <= 3; attempt += 1) {
          expect(await first.session.executeSync(storePreferences, [{ widgetsEnabled: true, widgets }])).toBe(
            true,
          );
          await first.session.command("POST", "/refresh", {});
          await sleep(3000);
          if (await first.session.executeSync(widgetsKept)) break;
        }
        const open = await windowsByLabel(
          first.session,
          (w) => w["widget-1"]?.layout === "today",
          "the widget",
        );
        const widget = open["widget-1"]!.handle;
        await invokeInWindow(first.session, widget, "plugin:window|set_position", { x: 700, y: 300 });
        const size = (
          (await invokeInWindow(first.session, widget, "plugin:window|outer_size")) as {
            resolved: { width: number; height: number };
          }
        ).resolved;

        let at = await settledWidget(first.pid, size);
        expect({ x: at.x, y: at.y }).toEqual({ x: 700, y: 300 });
        const moved: string[] = [];
        for (const [dx, dy] of drags) {
          const before = at;
          // The frame's top strip, clear of the widget's buttons.
          await dragBy(before.x + Math.round(before.width / 2), before.y + 5, dx, dy);
          at = await settledWidget(first.pid, size);
          const missed = Math.max(Math.abs(at.x - before.x - dx), Math.abs(at.y - before.y - dy));
          moved.push(
            `by (${dx}, ${dy}): (${at.x - before.x}, ${at.y - before.y})${missed > 2 ? " MISSED" : ""}`,
          );
          await sleep(1500);
        }
        expect(
          moved.filter((line) => line.endsWith("MISSED")),
          moved.join("; "),
        ).toEqual([]);

        await waitFor(async () => {
          const place = (await first.session.executeSync(storedPlace)) as string | null;
          return place?.includes(`{"x":${at.x},"y":${at.y}}`) ? place : undefined;
        }, "the last place to be stored");
        await stack.quitHost(first, main.main!.handle);

        const second = await stack.startHost();
        await windowsByLabel(
          second.session,
          (w) => w["widget-1"]?.layout === "today",
          "the widget after the start",
        );
        const placed = await settledWidget(second.pid, size);
        expect({ x: placed.x, y: placed.y }).toEqual({ x: at.x, y: at.y });
      },
      240_000,
    );
  });
});

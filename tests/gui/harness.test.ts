// The harness itself, against the bench floor (a bare WebKitGTK program), so its faults are told apart
// from the host's.
import { basename } from "node:path";

import { afterEach, beforeEach, describe, expect, test } from "vitest";

import { exists, floorBinary } from "./lib/paths.mjs";
import { commandLine, descendants, isAlive } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { withSession } from "./lib/webdriver.mjs";
import { mappedWindows } from "./lib/x11.mjs";
import { waitForTimerTicks } from "./page_scripts.ts";

describe.skipIf(!exists(floorBinary))("WebDriver harness on the floor program", () => {
  let sandbox: Sandbox;
  beforeEach(() => {
    sandbox = makeSandbox();
  });
  afterEach(() => sandbox.remove());

  test("runs script, reads and sets the window, and leaves no process behind", async () => {
    const started: number[] = [];
    await withSession({ binary: floorBinary, env: sandbox.env }, async (session, driver) => {
      const pid = driver.programPid();
      expect(pid).toBeDefined();
      started.push(pid!);

      expect(await mappedWindows(pid!)).toMatchObject([{ name: "Floor", width: 1200, height: 800 }]);
      expect(await session.title()).toBe("Floor");
      expect(await session.windowRect()).toMatchObject({ width: 1200, height: 800 });
      expect(await session.executeSync("return arguments[0] + 1;", [41])).toBe(42);
      expect(await session.executeAsync(waitForTimerTicks)).toBe(2);
      expect(
        await session.executeAsync(
          "const done = arguments[0]; window.webkit.messageHandlers.floor.postMessage({ n: 7 }).then(done);",
        ),
      ).toEqual({ n: 7 });
      expect(await session.setWindowRect({ width: 700, height: 500 })).toMatchObject({
        width: 700,
        height: 500,
      });
    });
    expect(started.filter(isAlive)).toEqual([]);
  });

  // The host bench compares the host with the floor set up both ways, so the switch must really sandbox.
  test.each([
    { args: [], sandboxed: false },
    { args: ["--sandboxed"], sandboxed: true },
  ])("with $args the page runs sandboxed: $sandboxed, and answers", async ({ args, sandboxed }) => {
    await withSession({ binary: floorBinary, args, env: sandbox.env }, async (session, driver) => {
      expect(await session.executeAsync(waitForTimerTicks)).toBe(2);
      const programs = descendants(driver.programPid()!).map((pid) => basename(commandLine(pid)[0] ?? ""));
      expect(programs).toContain("WebKitWebProcess");
      expect(programs.includes("bwrap")).toBe(sandboxed);
    });
  });

  test("a hidden window maps nothing, yet its page loads and its timers run", async () => {
    await withSession(
      { binary: floorBinary, args: ["--hidden"], env: sandbox.env },
      async (session, driver) => {
        expect(await session.executeAsync(waitForTimerTicks)).toBe(2);
        expect(await mappedWindows(driver.programPid()!)).toEqual([]);
      },
    );
  });
});

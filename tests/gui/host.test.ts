// The real host under Xvfb: its window, its hidden start, its command bridge and its fatal set-up path.
import { mkdirSync } from "node:fs";
import { join } from "node:path";

import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, type TestContext } from "vitest";

import { Launched } from "./lib/launch.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { isAlive, waitFor } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { openSession, readPastLoads, withSession } from "./lib/webdriver.mjs";
import { mappedWindows } from "./lib/x11.mjs";
import { heard, invokeInPage, recordEvent, waitForTimerTicks } from "./page_scripts.ts";

/** A command whose area has not landed answers this; its checks wait for it instead of failing. */
function skipWhileUnbuilt(context: TestContext, reply: unknown, command: string) {
  const unbuilt = { rejected: `${command} is not available in this build` };
  if (JSON.stringify(reply) === JSON.stringify(unbuilt)) context.skip(`${command} is not built yet`);
}

describe.skipIf(!exists(hostBinary))("the host", () => {
  let sandbox: Sandbox;
  const bridgeSandbox = makeSandbox();
  afterAll(() => bridgeSandbox.remove());
  let launched: Launched | undefined;
  beforeEach(() => {
    sandbox = makeSandbox();
  });
  afterEach(async () => {
    await launched?.stop();
    launched = undefined;
    sandbox.remove();
  });

  test('with no arguments it maps the main window "Tembrio" at 1200 × 800', async () => {
    launched = new Launched(hostBinary, [], sandbox.env);
    const windows = await waitFor(async () => {
      const found = await mappedWindows(launched!.pid);
      return found.length > 0 ? found : undefined;
    }, "the main window to map");
    expect(windows).toMatchObject([{ name: "Tembrio", width: 1200, height: 800 }]);
  });

  test("the main window keeps at least 900 × 600 and has no upper bound", async () => {
    await withSession({ binary: hostBinary, env: sandbox.env }, async (session, driver) => {
      const cases = [
        { asked: { width: 500, height: 400 }, got: { width: 900, height: 600 } },
        { asked: { width: 1000, height: 300 }, got: { width: 1000, height: 600 } },
        { asked: { width: 1600, height: 1000 }, got: { width: 1600, height: 1000 } },
      ];
      for (const { asked, got } of cases) {
        await session.setWindowRect(asked);
        // Read back from the X server, not from the driver's answer to the resize.
        const window = await waitFor(async () => {
          const [main] = await mappedWindows(driver.programPid()!);
          return main?.width === got.width && main.height === got.height ? main : undefined;
        }, `the window to settle at ${got.width} × ${got.height} after asking ${asked.width} × ${asked.height}`);
        expect(window).toMatchObject(got);
        expect(await session.windowRect()).toMatchObject(got);
      }
    });
  });

  test('with "--autostart" nothing is mapped, yet the page has loaded and its timers run', async () => {
    await withSession(
      { binary: hostBinary, args: ["--autostart"], env: sandbox.env },
      async (session, driver) => {
        expect(await readPastLoads(() => session.executeAsync(waitForTimerTicks))).toBe(2);
        expect(await session.executeSync("return [document.readyState, typeof window.__FW_IPC__];")).toEqual([
          "complete",
          "object",
        ]);
        expect(await mappedWindows(driver.programPid()!)).toEqual([]);
      },
    );
  });

  describe("a page in the main window calling through the bridge", () => {
    let opened: Awaited<ReturnType<typeof openSession>>;
    const invoke = (command: string, payload: unknown, asBytes = false) =>
      opened.session.executeAsync(invokeInPage, [command, payload, asBytes]);

    beforeAll(async () => {
      opened = await openSession({ binary: hostBinary, env: bridgeSandbox.env });
    });
    afterAll(async () => {
      await opened?.close();
    });

    test("gets the bridge's own texts for unknown names and unreadable arguments", async () => {
      const cases: [string, unknown, boolean, string][] = [
        ["nope", {}, false, "Command nope not found"],
        ["Opened_files_take", {}, false, "Command Opened_files_take not found"],
        [
          "read_ics_file",
          {},
          false,
          "invalid args `path` for command `read_ics_file`: command read_ics_file missing required key path",
        ],
        // Bytes arrive as bytes: the argument reader sees a raw body where it wanted a JSON key.
        [
          "read_ics_file",
          [1, 2, 3],
          true,
          "invalid args `path` for command `read_ics_file`: command read_ics_file expected a value for key path" +
            " but the IPC call used a bytes payload",
        ],
      ];
      for (const [command, payload, asBytes, text] of cases) {
        expect(await invoke(command, payload, asBytes), command).toEqual({ rejected: text });
      }
    });

    test("sends a text with lone UTF-16 halves, which arrive as U+FFFD, pairs kept", async () => {
      await opened.session.executeAsync(recordEvent, ["odd-text"]);
      const sent = "a\uD800b\uDC00c\uD83D\uDE00d\uDBFF";
      expect(await invoke("plugin:event|emit", { event: "odd-text", payload: { title: sent } })).toEqual({
        resolved: null,
      });
      const got = await waitFor(async () => (await heard(opened.session, "odd-text"))[0], "the event back");
      expect(got).toEqual({ title: "a\uFFFDb\uFFFDc\uD83D\uDE00d\uFFFD" });
    });

    test("sends a written escape of a half as written, and still mends a lone half beside it", async () => {
      // The page writes these characters itself: a backslash, "u" and hex digits are text, not an escape.
      const cases: [string, string, string][] = [
        ["written-half", "\\ud800 \\uDFFF \\\\udabc", "\\ud800 \\uDFFF \\\\udabc"],
        ["written-and-lone", "\\udc00\uD800 x", "\\udc00\uFFFD x"],
        ["plain", "plain \u00e9 \u20ac \uD83D\uDE00", "plain \u00e9 \u20ac \uD83D\uDE00"],
      ];
      for (const [event, sent, arrives] of cases) {
        await opened.session.executeAsync(recordEvent, [event]);
        expect(await invoke("plugin:event|emit", { event, payload: { title: sent } }), event).toEqual({
          resolved: null,
        });
        const got = await waitFor(
          async () => (await heard(opened.session, event))[0],
          `the event ${event} back`,
        );
        expect(got, event).toEqual({ title: arrives });
      }
    });

    test("gets a value from a native command", async () => {
      expect(await invoke("opened_files_take", {})).toEqual({ resolved: [] });
    });

    test("sends raw bytes that reach the command, unlike a JSON object", async (context) => {
      const asJson = await invoke("wallpaper_set", { png: [137, 80, 78, 71] });
      skipWhileUnbuilt(context, asJson, "wallpaper_set");
      expect(asJson).toEqual({ rejected: "The wallpaper must be sent as PNG bytes." });
      // The PNG signature as raw bytes passes the command's check, so its answer is another one.
      expect(await invoke("wallpaper_set", [137, 80, 78, 71, 13, 10, 26, 10], true)).not.toEqual(asJson);
    });
  });

  test("SIGTERM ends the program through its orderly quit: the page's last local-storage write is kept", async () => {
    const value = `kept-${Date.now()}`;
    await withSession({ binary: hostBinary, env: sandbox.env }, async (session, driver) => {
      await session.executeSync(`localStorage.setItem("shutdown-probe", arguments[0]); return true;`, [
        value,
      ]);
      const pid = driver.programPid()!;
      process.kill(pid, "SIGTERM");
      await waitFor(async () => (isAlive(pid) ? undefined : true), "the program to end after SIGTERM");
    });
    const kept = await withSession({ binary: hostBinary, env: sandbox.env }, (session) =>
      session.executeSync(`return localStorage.getItem("shutdown-probe");`),
    );
    expect(kept).toBe(value);
  });

  test("says once on standard error that the pages run unsandboxed when bwrap and xdg-dbus-proxy are not on its path, and nothing while they are", async () => {
    const bare = join(sandbox.root, "bare-path");
    mkdirSync(bare);
    const warning = /without a sandbox/g;
    for (const [path, lines] of [
      [process.env.PATH, 0],
      [bare, 1],
    ] as const) {
      launched = new Launched(hostBinary, [], { ...sandbox.env, PATH: path });
      await waitFor(
        async () => ((await mappedWindows(launched!.pid)).length > 0 ? true : undefined),
        "the main window to map",
      );
      await launched.stop();
      expect(launched.stderr().match(warning) ?? [], `PATH=${path}`).toHaveLength(lines);
    }
  });

  test('an injected set-up failure ends the process with 101 and "Failed to setup app: <text>"', async () => {
    launched = new Launched(hostBinary, [], {
      ...sandbox.env,
      TEMBRIO_TEST_FAIL_SETUP: "tray host went away",
    });
    expect(await launched.exit(20_000)).toEqual({ code: 101, signal: null });
    expect(launched.stderr()).toContain("Failed to setup app: tray host went away");
  });
});

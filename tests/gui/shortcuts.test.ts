// The real host under Xvfb with the stand-in: the system-wide Ctrl+Alt+Space from another program, a
// program that already holds that key, and the keys the application menu owns running their command once.
import { spawn, type ChildProcess } from "node:child_process";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { HostStack, signInWithToken, type Host } from "./lib/host_stack.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { isAlive, killTree, sleep, waitFor } from "./lib/proc.mjs";
import { onlyMappedWindow, sendKeys } from "./lib/x11.mjs";
import type { Session } from "./lib/webdriver.mjs";

const run = promisify(execFile);

/** Another X client (lib/other_client.py), with the lines it printed. */
class OtherClient {
  child: ChildProcess;
  lines: string[] = [];
  constructor(mode: "focus" | "grab", env: NodeJS.ProcessEnv) {
    this.child = spawn("python3", [new URL("./lib/other_client.py", import.meta.url).pathname, mode], {
      env,
      stdio: ["ignore", "pipe", "inherit"],
    });
    this.child.stdout!.on("data", (chunk) => this.lines.push(...String(chunk).split("\n").filter(Boolean)));
  }
  firstLine() {
    return waitFor(async () => this.lines[0], "the other program to start", 60_000);
  }
  async stop() {
    if (this.child.pid !== undefined && this.child.exitCode === null) await killTree(this.child.pid, 500);
  }
}

/** Records every command that reaches the page's command bus in window.__commands. */
const recordCommands = `
  window.__commands = [];
  window.addEventListener("tembrio:command", (e) => window.__commands.push(e.detail));
  return true;
`;
const commandsSoFar = (session: Session) =>
  session.executeSync("return window.__commands;") as Promise<string[] | undefined>;
const palettesShown = (session: Session) =>
  session.executeSync(
    "return document.querySelectorAll('[data-command-palette]').length;",
  ) as Promise<number>;

async function focusedWindow() {
  const { stdout } = await run("xdotool", ["getwindowfocus"]);
  return Number(stdout.trim());
}

// Each test starts and signs in a host of its own: room for a loaded machine.
describe.skipIf(!exists(hostBinary))("the keyboard on the real host", { timeout: 240_000 }, () => {
  let stack: HostStack;
  const others: OtherClient[] = [];

  beforeAll(async () => {
    stack = await HostStack.start();
  }, 90_000);
  afterEach(async () => {
    for (const other of others.splice(0)) await other.stop();
    await stack.endHosts();
  });
  afterAll(async () => {
    await stack?.stop();
  });

  async function signedInHost(): Promise<Host & { mainId: number }> {
    const host = await stack.startHost();
    await signInWithToken(host.session, await stack.standin.signIn());
    const main = await onlyMappedWindow(host.pid);
    expect(await host.session.executeSync(recordCommands)).toBe(true);
    return { ...host, mainId: Number(main.id) };
  }

  function other(mode: "focus" | "grab") {
    const client = new OtherClient(mode, stack.hostEnv);
    others.push(client);
    return client;
  }

  test("the keys the application menu also owns run their command once; Ctrl+R reloads", async () => {
    const host = await signedInHost();
    const id = String(host.mainId);
    // The page builds its application menu as it loads: a bar above the web view takes its height.
    await waitFor(
      async () =>
        ((await host.session.executeSync("return window.innerHeight;")) as number) < 800 || undefined,
      "the application menu",
      30_000,
    );
    const expectCommands = async (keys: string, expected: string[]) => {
      await sendKeys(id, "key", [keys]);
      await waitFor(
        async () => ((await commandsSoFar(host.session))?.length === expected.length ? true : undefined),
        keys,
        30_000,
      );
      await sleep(300);
      expect(await commandsSoFar(host.session)).toEqual(expected);
    };
    await expectCommands("ctrl+k", ["palette.open"]);
    await sendKeys(id, "key", ["Escape"]);
    await expectCommands("ctrl+shift+a", ["palette.open", "availability.copy"]);
    await sendKeys(id, "key", ["Escape"]);
    await expectCommands("F1", ["palette.open", "availability.copy", "help.open"]);
    await waitFor(async () => {
      const hash = (await host.session.executeSync("return window.location.hash;")) as string;
      return hash === "#/help" ? true : undefined;
    }, "the help route");

    await host.session.executeSync("window.__beforeReload = true; return true;");
    await sendKeys(id, "key", ["ctrl+r"]);
    await waitFor(async () => {
      try {
        return (await host.session.executeSync(
          "return window.__beforeReload === undefined && document.readyState === 'complete';",
        ))
          ? true
          : undefined;
      } catch {
        return undefined; // the page is between documents
      }
    }, "the reload");
  });

  test("Ctrl+Alt+Space in another program brings the main window forward with the palette, once per press", async () => {
    const host = await signedInHost();
    for (const press of [1, 2]) {
      const elsewhere = Number(await other("focus").firstLine());
      await waitFor(
        async () => ((await focusedWindow()) === elsewhere ? true : undefined),
        "the other program's focus",
      );

      await run("xdotool", ["key", "ctrl+alt+space"]);

      await waitFor(
        async () => ((await focusedWindow()) === host.mainId ? true : undefined),
        "the main window's focus",
      );
      await waitFor(
        async () => ((await palettesShown(host.session)) === 1 ? true : undefined),
        "the palette",
      );
      await sleep(300); // room for a second, wrong, opening
      expect(await commandsSoFar(host.session)).toEqual(Array(press).fill("palette.open"));
      await sendKeys(String(host.mainId), "key", ["Escape"]);
      await waitFor(
        async () => ((await palettesShown(host.session)) === 0 ? true : undefined),
        "the palette to close",
      );
    }
  });

  test("a program that already holds Ctrl+Alt+Space keeps it; the host starts and runs without it", async () => {
    const holder = other("grab");
    expect(await holder.firstLine()).toBe("grabbed");
    const host = await signedInHost();

    await run("xdotool", ["key", "ctrl+alt+space"]);

    await waitFor(
      async () => (holder.lines.includes("pressed") ? true : undefined),
      "the holder to get the key",
    );
    await sleep(300);
    expect(await commandsSoFar(host.session)).toEqual([]);
    expect(isAlive(host.pid)).toBe(true);
  });
});

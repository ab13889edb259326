// The program installed into the desktop with `make install` (a temporary prefix whose share folder is
// the session's XDG_DATA_HOME): links and calendar files opened through the desktop's own opener reach the
// running program, a browser sign-in finished on the stand-in's page in Chromium comes back through the
// returned link, a file dropped on a widget and a copied event text open the event form.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { chromium } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { clickButton } from "./lib/elements.mjs";
import { HostStack, pageState, routeShown, signedIn, signInWithToken, type Host } from "./lib/host_stack.mjs";
import { exists, hostBinary, repoRoot } from "./lib/paths.mjs";
import { killTree, waitFor } from "./lib/proc.mjs";
import { builtInServiceAddress } from "./lib/service_proxy.mjs";
import { windowsByLabel } from "./lib/windows.mjs";
import { mappedWindows } from "./lib/x11.mjs";
import type { Session } from "./lib/webdriver.mjs";
import { storePreferences } from "./page_scripts.ts";

const chromiumFlags = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

async function formShows(session: Session, title: string) {
  const read = async () =>
    (await session.executeSync(
      `return {
        path: location.hash.slice(1),
        values: [...document.querySelectorAll("input")].map((f) => f.value),
        opened: history.state && history.state.usr ? history.state.usr.title : null,
      };`,
    )) as { path: string; values: string[]; opened: string | null };
  try {
    return await waitFor(
      async () => {
        const state = await read();
        // The form's title field, or (for an account without calendars, whose form shows no fields) the
        // route state it was opened with.
        const shown = state.values.includes(title) || (state.values.length === 0 && state.opened === title);
        return state.path === "/events/new" && shown ? state : undefined;
      },
      `the event form with "${title}"`,
      30_000,
    );
  } catch (error) {
    throw new Error(`${String(error)}; the page shows ${JSON.stringify(await read())}`);
  }
}

describe.skipIf(!exists(hostBinary))("the program installed into the desktop", () => {
  let stack: HostStack;
  let prefix: string;
  let opened: string;
  let desktopEnv: NodeJS.ProcessEnv;

  // The desktop's opener, as a click on a link or a file in another program would run it.
  const xdgOpen = (target: string) => {
    const run = spawnSync("xdg-open", [target], { env: desktopEnv, encoding: "utf8", timeout: 30_000 });
    expect(run.status, run.stderr).toBe(0);
  };

  beforeAll(async () => {
    prefix = mkdtempSync(join(tmpdir(), "tembrio-install-"));
    opened = join(prefix, "opened-urls");
    stack = await HostStack.start({
      hostEnv: {
        LANGUAGE: "en_US",
        LANG: "en_US.UTF-8",
        XDG_DATA_HOME: join(prefix, "share"),
        FW_OPENER_RECORD_FILE: opened,
      },
    });
    desktopEnv = { ...stack.hostEnv, XDG_CURRENT_DESKTOP: "" };
    const install = spawnSync(
      "make",
      ["-o", "build", "install", `PREFIX=${prefix}`, `BUILD=${dirname(dirname(hostBinary))}`],
      { cwd: repoRoot, env: desktopEnv, encoding: "utf8" },
    );
    expect(install.status, install.stderr).toBe(0);
  }, 90_000);

  afterEach(async () => {
    await stack.endHosts();
  });

  afterAll(async () => {
    if (prefix) {
      const removed = spawnSync("make", ["uninstall", `PREFIX=${prefix}`], {
        cwd: repoRoot,
        env: desktopEnv,
      });
      expect(removed.status).toBe(0);
      expect(
        spawnSync("find", [prefix, "-mindepth", "1", "-name", "tembrio*"], { encoding: "utf8" }).stdout,
      ).toBe("");
    }
    await stack?.stop();
    if (prefix) rmSync(prefix, { recursive: true, force: true });
  });

  test("a browser sign-in, a tool link and a calendar file reach the running program", async () => {
    const host: Host = await stack.startHost();
    const start = await pageState(host.session, routeShown, "the sign-in page");
    expect(start.path).toBe("/login");

    // The sign-in starts in the program; the address it hands the desktop's browser is recorded.
    await clickButton(host.session, "Continue with Google");
    const signInUrl = await waitFor(
      () => (exists(opened) ? readFileSync(opened, "utf8").trim().split("\n").at(-1) : undefined),
      "the sign-in address handed to the browser",
    );
    expect(signInUrl).toMatch(/\/desktop\/oauth\/google\/signin\?locale=/);

    // The stand-in's page in Chromium, at the test's stand-in (the program reaches the same one through the
    // test proxy, under the built-in profile's address).
    const browser = await chromium.launch({
      executablePath: "/usr/bin/chromium",
      headless: true,
      args: chromiumFlags,
    });
    let returned: string;
    try {
      const page = await browser.newPage();
      await page.goto(signInUrl!.replace(builtInServiceAddress, `127.0.0.1:${stack.standin.port}`));
      const [answer] = await Promise.all([
        page.waitForResponse((r) => r.request().method() === "POST"),
        page.click('button[type="submit"]'),
      ]);
      returned = (await answer.headerValue("location")) ?? `${answer.status()} ${await answer.text()}`;
    } finally {
      await browser.close();
    }
    expect(returned).toMatch(/^tembrio:\/\/auth\?code=/);

    xdgOpen(returned);
    await pageState(host.session, signedIn, "the signed-in shell after the returned link");

    xdgOpen("tembrio://new?title=Standup&start=2025-03-10T09:00");
    await formShows(host.session, "Standup");

    const file = join(prefix, "board.ics");
    writeFileSync(
      file,
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:b@example.com\r\nDTSTART:20250312T150000Z\r\nSUMMARY:Board review\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
    );
    xdgOpen(file);
    await formShows(host.session, "Board review");
  });

  test("a file dropped on a widget and a copied event text open the event form in the main window", async () => {
    const token = await stack.standin.signIn();
    const host = await stack.startHost();
    await signInWithToken(host.session, token);
    const widgets = [{ id: 1, layout: "next", mode: "desktop", accent: "blue", theme: "dark" }];
    expect(await host.session.executeSync(storePreferences, [{ widgetsEnabled: true, widgets }])).toBe(true);
    await host.session.command("POST", "/refresh", {});
    const shown = await windowsByLabel(host.session, (w) => w["widget-1"]?.layout === "next", "the widget");

    // The web view's own drop event on the widget's panel, with a calendar file in its data.
    await host.session.command("POST", "/window", { handle: shown["widget-1"]!.handle });
    const dropped = await host.session.executeSync(
      `const target = document.querySelector("[data-drop-target]");
      const file = new File([arguments[0]], "retro.ics", { type: "text/calendar" });
      let data;
      try {
        data = new DataTransfer();
        data.items.add(file);
      } catch {
        data = { files: [file], getData: () => "", dropEffect: "none" };
      }
      for (const type of ["dragenter", "dragover", "drop"]) {
        const event = new Event(type, { bubbles: true, cancelable: true });
        Object.defineProperty(event, "dataTransfer", { value: data });
        target.dispatchEvent(event);
      }
      return data.files.length;`,
      [
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20250313T100000Z\r\nSUMMARY:Dropped retro\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
      ],
    );
    expect(dropped).toBe(1);
    await host.session.command("POST", "/window", { handle: shown.main!.handle });
    await formShows(host.session, "Dropped retro");

    // A copied event text is offered when the main window gains the focus again.
    const copy = spawn("xclip", ["-quiet", "-selection", "clipboard"], {
      env: desktopEnv,
      stdio: ["pipe", "ignore", "ignore"],
    });
    try {
      copy.stdin.end("Lunch with Eva 2025-03-14 13:00");
      const windows = await mappedWindows(host.pid);
      // The main window is the large one; every other is a widget.
      const main = windows.reduce((a, b) => (b.width * b.height > a.width * a.height ? b : a));
      const elsewhere = windows.find((w) => w !== main);
      expect(main && elsewhere, "the main window and a widget are on the screen").toBeTruthy();
      const focus = (id: string) => spawnSync("xdotool", ["windowfocus", "--sync", id], { env: desktopEnv });
      await waitFor(
        async () => {
          focus(elsewhere!.id);
          focus(main!.id);
          const text = (await host.session.executeSync("return document.body.innerText;")) as string;
          return text.includes("Create an event from what you copied?") ? true : undefined;
        },
        "the suggestion of the copied text",
        30_000,
      );
      // The toast's own button (the open form's save button has the same text).
      const toast = `//*[normalize-space(text())="Create an event from what you copied?"]/ancestor::*[.//button][1]`;
      await clickButton(host.session, "Create event", toast);
      await formShows(host.session, "Lunch with Eva 2025-03-14 13:00");
    } finally {
      if (copy.pid) await killTree(copy.pid);
    }
  });
});

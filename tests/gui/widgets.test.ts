// Desktop widgets on the real host under Xvfb: the main window's stored widget list makes the windows,
// each takes its settings and shows its layout, comes back to its placed spot after a restart (a move the
// user did not make is not kept), and switching widgets off closes them. An open widget and the agenda
// follow a sign-in and a sign-out made in the main window without being focused.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { click, clickButton, findElement, typeInto } from "./lib/elements.mjs";
import { HostStack, pageState, routeShown, signedIn } from "./lib/host_stack.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { sleep, waitFor } from "./lib/proc.mjs";
import { demoAccount } from "./lib/standin.mjs";
import type { Session } from "./lib/webdriver.mjs";
import { agendaRowSelector, invokeInWindow, windowsByLabel } from "./lib/windows.mjs";
import { mappedWindows } from "./lib/x11.mjs";
import { invokeInPage, storePreferences } from "./page_scripts.ts";

const storedPlace = 'return localStorage.getItem("tembrio.widget.1.position");';

/**
 * Records in window.__shownAt the time the page first has an element matching arguments[0] whose text
 * contains arguments[1] (any text when it is empty).
 */
const noteWhenShown = `
  const [selector, text] = arguments;
  window.__shownAt = null;
  const shows = () =>
    [...document.querySelectorAll(selector)].some((element) => (element.textContent || "").includes(text));
  const observer = new MutationObserver(() => {
    if (!shows()) return;
    window.__shownAt = Date.now();
    observer.disconnect();
  });
  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  return shows();
`;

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

describe.skipIf(!exists(hostBinary))("an open widget and the agenda on a sign-in and a sign-out", () => {
  let stack: HostStack;

  beforeAll(async () => {
    stack = await HostStack.start();
  }, 90_000);

  afterAll(async () => {
    await stack?.endHosts();
    await stack?.stop();
  });

  /** Starts noting when `handle`'s page shows `selector` (with `text`); it must not show it yet. */
  async function watchFor(session: Session, handle: string, selector: string, text = "") {
    await session.command("POST", "/window", { handle });
    expect(await session.executeSync(noteWhenShown, [selector, text])).toBe(false);
  }

  /** When `handle`'s page first showed what `watchFor` waits for, looked at only now. */
  async function shownAt(session: Session, handle: string) {
    await session.command("POST", "/window", { handle });
    return (await session.executeSync("return window.__shownAt;")) as number | null;
  }

  /** The moment the service's answer to `method path` reached the host, the first after `from`. */
  function answeredAt(method: string, path: string, from: number) {
    return waitFor(
      () => stack.proxy.answered.slice(from).find((a) => a.method === method && a.path === path)?.at,
      `the answer to ${method} ${path}`,
    );
  }

  test("show the signed-in state within two seconds of a sign-in, and the agenda the signed-out one after a sign-out", async () => {
    const { session } = await stack.startHost();
    let windows = await windowsByLabel(
      session,
      (w) => w.main !== undefined && w.agenda !== undefined,
      "the windows",
    );
    const mainHandle = windows.main!.handle;
    await session.command("POST", "/window", { handle: mainHandle });
    await pageState(session, routeShown, "the sign-in page");
    const widget = { id: 1, layout: "today", mode: "desktop", accent: "blue", theme: "dark" };
    expect(await session.executeSync(storePreferences, [{ widgetsEnabled: true, widgets: [widget] }])).toBe(
      true,
    );
    await session.command("POST", "/refresh", {});
    await pageState(session, (state) => state.loginForm, "the sign-in form");

    // A widget window that opened while nobody was signed in shows nothing.
    expect(
      await invokeInWindow(session, mainHandle, "widgets_sync", {
        widgets: [{ id: 1, onTop: false, width: 300, height: 320 }],
      }),
    ).toEqual({ resolved: null });
    windows = await windowsByLabel(session, (w) => w["widget-1"] !== undefined, "the widget window");
    const widgetHandle = windows["widget-1"]!.handle;
    const agendaHandle = windows.agenda!.handle;
    await watchFor(session, widgetHandle, '[data-layout="today"]');
    await watchFor(session, agendaHandle, agendaRowSelector);

    const before = stack.proxy.answered.length;
    await session.command("POST", "/window", { handle: mainHandle });
    await typeInto(session, await findElement(session, 'form input[name="email"]'), demoAccount.email);
    await typeInto(session, await findElement(session, 'form input[name="password"]'), demoAccount.password);
    await click(session, await findElement(session, 'form button[type="submit"]'));
    const signedInAt = await answeredAt("POST", "/api/v1/auth/login", before);
    await pageState(session, signedIn, "the signed-in shell");
    // Looked at only after a focus would have come too late.
    await sleep(Math.max(0, signedInAt + 3000 - Date.now()));
    for (const [name, handle] of [
      ["widget", widgetHandle],
      ["agenda", agendaHandle],
    ] as const) {
      const at = await shownAt(session, handle);
      expect(at, `the ${name} shows the signed-in content without focus`).not.toBeNull();
      console.info(`the ${name} showed the signed-in content ${at! - signedInAt} ms after the sign-in`);
      expect(at! - signedInAt).toBeLessThan(2000);
    }

    // Signing out closes the widgets with the signed-in frame; the agenda says to sign in.
    await watchFor(session, agendaHandle, 'main[data-surface="agenda"] p', "Sign in to");
    const beforeOut = stack.proxy.answered.length;
    await session.command("POST", "/window", { handle: mainHandle });
    await session.executeSync('window.location.hash = "#/settings"; return true;');
    await clickButton(session, "Sign out");
    const signedOutAt = await answeredAt("POST", "/api/v1/auth/logout", beforeOut);
    await pageState(session, (state) => state.loginForm, "the sign-in form again");
    await sleep(Math.max(0, signedOutAt + 3000 - Date.now()));
    const outAt = await shownAt(session, agendaHandle);
    expect(outAt, "the agenda shows the signed-out state without focus").not.toBeNull();
    console.info(`the agenda showed the signed-out state ${outAt! - signedOutAt} ms after the sign-out`);
    expect(outAt! - signedOutAt).toBeLessThan(2000);
    const left = await windowsByLabel(session, (w) => w["widget-1"] === undefined, "the widget to close");
    expect(Object.keys(left).sort()).toEqual(["agenda", "main"]);
  }, 180_000);
});

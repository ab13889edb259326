// The host's locks, tried from a page as an attacker would: leaving our origin, opening windows, calling
// the bridge without its token or from a frame, a payload nested far too deep, and the content policy.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";

import { click, findElement } from "./lib/elements.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { isAlive, sleep, waitFor } from "./lib/proc.mjs";
import { makeSandbox } from "./lib/sandbox.mjs";
import { openSession } from "./lib/webdriver.mjs";
import { invokeInPage } from "./page_scripts.ts";

describe.skipIf(!exists(hostBinary))("the host's locks", () => {
  const sandbox = makeSandbox();
  const record = join(sandbox.root, "opened.txt");
  let opened: Awaited<ReturnType<typeof openSession>>;
  const session = () => opened.session;
  const recorded = () => {
    try {
      return readFileSync(record, "utf8").split("\n").filter(Boolean);
    } catch {
      return [];
    }
  };
  // Waits for `count` addresses, then a little longer, so that one handed over too many would show.
  const recordedAfter = async (count: number) => {
    await waitFor(async () => recorded().length >= count || undefined, `${count} opened addresses`);
    await sleep(300);
    return recorded();
  };
  // The page's document (the app's own router may change the fragment meanwhile).
  const pageAddress = () =>
    session().executeSync("return location.origin + location.pathname;") as Promise<string>;

  beforeAll(async () => {
    opened = await openSession({
      binary: hostBinary,
      env: { ...sandbox.env, FW_OPENER_RECORD_FILE: record },
    });
    await waitFor(
      async () => (await pageAddress()) === "app://localhost/index.html" || undefined,
      "the app page",
    );
  });
  afterAll(async () => {
    await opened?.close();
    sandbox.remove();
  });

  test("a page cannot leave our origin: a user's click hands the address to the system, a script's goes nowhere", async () => {
    await session().executeSync(`
      const a = document.createElement("a");
      a.id = "remote-link";
      a.href = "https://example.com/clicked";
      a.textContent = "remote";
      a.style.cssText = "position:fixed;top:0;left:0;z-index:2147483647;padding:24px;background:#fff";
      document.body.append(a);
      location.href = "https://example.com/scripted";
    `);
    await click(session(), await findElement(session(), "#remote-link"));
    expect(await recordedAfter(1)).toEqual(["https://example.com/clicked"]);
    expect(await pageAddress()).toBe("app://localhost/index.html");
    await session().executeSync('document.getElementById("remote-link").remove();');
  });

  test("the opener's click rule, run in the page, sends only the clicks it names to the system", async () => {
    const before = recorded().length;
    const cases = [
      { href: "https://example.com/blank", target: "_blank", opens: true },
      { href: "https://example.com/ctrl", ctrl: true, opens: true },
      { href: "mailto:someone@example.com", shift: true, opens: true },
      { href: "tel:+15550100", target: "_blank", opens: true },
      { href: "https://example.com/plain", opens: false },
      { href: "https://example.com/meta", target: "_blank", meta: true, opens: false },
      { href: "https://example.com/alt", target: "_blank", alt: true, opens: false },
      { href: "https://example.com/middle", target: "_blank", button: 1, opens: false },
      { href: "https://example.com/cancelled", target: "_blank", cancelled: true, opens: false },
      { href: "file:///etc/passwd", target: "_blank", opens: false },
      { href: "webcal://example.com/c.ics", target: "_blank", opens: false },
      { href: "javascript:void(0)", target: "_blank", opens: false },
      // A document-wide base target counts as the link's own.
      { href: "https://example.com/base", base: "_blank", opens: true },
    ];
    await session().executeSync(
      `
      const [cases] = arguments;
      // Last in the event's path: whatever the rule left, no click may go on to navigate or open a window.
      const stop = (e) => e.preventDefault();
      window.addEventListener("click", stop);
      for (const c of cases) {
        const base = c.base ? document.head.appendChild(Object.assign(document.createElement("base"), { target: c.base })) : null;
        const a = document.createElement("a");
        a.href = c.href;
        if (c.target) a.target = c.target;
        if (c.cancelled) a.addEventListener("click", (e) => e.preventDefault());
        document.body.append(a);
        a.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, composed: true,
          button: c.button ?? 0, ctrlKey: !!c.ctrl, shiftKey: !!c.shift, metaKey: !!c.meta, altKey: !!c.alt }));
        a.remove();
        base?.remove();
      }
      window.removeEventListener("click", stop);
      `,
      [cases],
    );
    const expected = cases.filter((c) => c.opens).map((c) => c.href);
    expect((await recordedAfter(before + expected.length)).slice(before)).toEqual(expected);
  });

  test("window.open and target=_blank open no window of the host", async () => {
    const before = recorded().length;
    // The main window and the agenda pop-up, made hidden at start.
    const windows = ((await session().command("GET", "/window/handles")) as string[]).length;
    expect(
      await session().executeSync(`
        const a = document.createElement("a");
        a.id = "own-blank";
        a.href = "index.html#/calendars";
        a.target = "_blank";
        a.textContent = "own";
        a.style.cssText = "position:fixed;top:0;left:0;z-index:2147483647;padding:24px;background:#fff";
        document.body.append(a);
        return [window.open("index.html#/widget/1"), window.open("https://example.com/popup")];
      `),
    ).toEqual([null, null]);
    await click(session(), await findElement(session(), "#own-blank"));
    await sleep(500);
    expect(await session().command("GET", "/window/handles")).toHaveLength(windows);
    // A window opened by a script without the user's click goes nowhere, not even to the system's browser.
    expect(recorded().slice(before)).toEqual([]);
    await session().executeSync('document.getElementById("own-blank").remove();');
  });

  test("a message without the page's token, or from a frame, is refused", async () => {
    const answers = await session().executeAsync(`
      const done = arguments[arguments.length - 1];
      const frame = document.createElement("iframe");
      document.body.append(frame);
      const post = (w, message) => {
        const handlers = w.webkit && w.webkit.messageHandlers;
        if (!handlers || !handlers.__fw_ipc) return Promise.resolve("no bridge");
        return handlers.__fw_ipc.postMessage(JSON.stringify(message)).then((r) => JSON.parse(r));
      };
      const call = { c: "opened_files_take", o: location.origin, a: {} };
      Promise.all([
        post(window, { ...call, t: "0123456789abcdef0123456789abcdef" }),
        post(window, call),
        post(window, { ...call, c: "plugin:app|name", t: "" }),
        post(frame.contentWindow, { ...call, t: "guess" }),
        Promise.resolve(typeof frame.contentWindow.__FW_IPC__),
      ]).then((r) => { frame.remove(); done(r); }, (e) => done(String(e)));
    `);
    const refused = (command: string) => ({ ok: false, v: `Command ${command} not allowed by ACL` });
    const [wrongToken, noToken, emptyToken, fromFrame, frameBridge] = answers as unknown[];
    expect([wrongToken, noToken, emptyToken]).toEqual([
      refused("opened_files_take"),
      refused("opened_files_take"),
      refused("plugin:app|name"),
    ]);
    // A frame gets no bridge of its own, and whatever it posts on the channel is refused.
    expect(frameBridge).toBe("undefined");
    expect([refused("opened_files_take"), "no bridge"]).toContainEqual(fromFrame);
  });

  test("arguments nested 100,000 deep are refused and the host keeps running", async () => {
    // The page's own serializer cannot nest that deep, so the text is written by hand around the message
    // the bridge builds, as a script in the page could do by replacing JSON.stringify.
    const payload = await session().executeAsync(`
      const done = arguments[arguments.length - 1];
      const deep = "[".repeat(100000) + "]".repeat(100000);
      const stringify = JSON.stringify;
      window.__FW_IPC__.listen("deep", () => {}).then(() => {
        JSON.stringify = (message) => {
          JSON.stringify = stringify;
          return stringify(message).replace('"payload":null', '"payload":' + deep);
        };
        return window.__FW_IPC__.invoke("plugin:event|emit", { event: "deep", payload: null });
      }).then((v) => done({ resolved: v }), (e) => done({ rejected: String(e) }));
    `);
    expect(payload).toEqual({
      rejected: "invalid args `payload` for command `emit`: nested deeper than 128 levels",
    });
    expect(isAlive(opened.driver.programPid()!)).toBe(true);
    expect(await session().executeAsync(invokeInPage, ["opened_files_take", {}, false])).toEqual({
      resolved: [],
    });
  });

  test("the content policy keeps scripts, pictures, styles and connections to our own files and the service", async () => {
    const checks = await session().executeAsync(`
      const done = arguments[arguments.length - 1];
      const out = {};
      try { eval("1"); out.eval = "ran"; } catch (e) { out.eval = e.name; }
      const inline = document.createElement("script");
      inline.textContent = "window.__inlineRan = true;";
      document.head.append(inline);
      out.inlineScript = window.__inlineRan === true ? "ran" : "blocked";
      out.appDrawn = document.getElementById("root").childElementCount > 0;
      out.blocked = [];
      document.addEventListener("securitypolicyviolation", (e) => {
        if (e.violatedDirective.startsWith("connect-src")) out.connect = e.blockedURI;
        else out.blocked.push(e.violatedDirective.split("-")[0] + " " + e.blockedURI);
      });
      const picture = document.createElement("img");
      picture.src = "http://127.0.0.2:9/tracker.png";
      document.body.append(picture);
      const sheet = document.createElement("link");
      sheet.rel = "stylesheet";
      sheet.href = "http://127.0.0.2:9/theme.css";
      document.head.append(sheet);
      fetch("index.html")
        .then((r) => { out.header = r.headers.get("content-security-policy"); })
        .then(() => fetch("http://127.0.0.2:9/elsewhere").then(() => "connected", () => "refused"))
        .then((outcome) => { out.elsewhere = outcome; setTimeout(() => done(out), 100); });
    `);
    expect(checks).toEqual({
      eval: "EvalError",
      inlineScript: "blocked",
      appDrawn: true,
      header:
        "script-src 'self'; object-src 'none'; frame-src 'none'; frame-ancestors 'none'; base-uri 'none'; " +
        "form-action 'none'",
      blocked: expect.arrayContaining([
        "img http://127.0.0.2:9/tracker.png",
        "style http://127.0.0.2:9/theme.css",
      ]),
      elsewhere: "refused",
      connect: "http://127.0.0.2:9/elsewhere",
    });
  });
});

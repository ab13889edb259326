// The whole program: the real host under Xvfb, its web application talking to the stand-in service, and
// the API token kept in a real keyring on a private bus, across a restart of the host.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { click, findElement, typeInto } from "./lib/elements.mjs";
import { PrivateKeyring } from "./lib/keyring.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { isAlive, waitFor } from "./lib/proc.mjs";
import { makeSandbox, type Sandbox } from "./lib/sandbox.mjs";
import { demoAccount, startStandinOn, type RunningStandin } from "./lib/standin.mjs";
import { openSession, WebDriverError, type Session } from "./lib/webdriver.mjs";
import { invokeInPage } from "./page_scripts.ts";

// The web build's local profile names the stand-in here, and the bundle inside the host cannot be pointed
// elsewhere without building it again.
const standinPort = 8765;
const tokenEntry = { target: "api-token.tembrio.api-token" };

interface PageState {
  /** The route's path from the address fragment; a fresh start has none, which is "/". */
  path: string;
  route: string | null;
  navLinks: number;
  loginForm: boolean;
}

const readPageState = `
  const route = document.querySelector("[data-route]");
  return {
    path: window.location.hash.slice(1) || "/",
    route: route ? route.getAttribute("data-route") : null,
    navLinks: document.querySelectorAll("nav a").length,
    loginForm: document.querySelector('form input[name="email"]') !== null,
  };
`;

// Sign-in without the sign-in page: the page's own fetch to the service, the token stored through the
// host's command as a successful sign-in would; the reload then restores the session from the keyring.
const signInThroughService = `
  const [apiUrl, email, password, done] = arguments;
  fetch(apiUrl + "/api/v1/auth/login", {
    method: "POST",
    headers: { "Content-Type": "application/json", Accept: "application/json" },
    body: JSON.stringify({ email, password, device_name: "Desktop (escritorio)" }),
  })
    .then((reply) => reply.json())
    .then((body) => window.__FW_IPC__.invoke("secure_token_save", { token: body.data.token }))
    .then(() => done({ saved: true }), (error) => done({ failed: String(error) }));
`;

type Opened = Awaited<ReturnType<typeof openSession>>;

describe.skipIf(!exists(hostBinary))("the host with the stand-in and the keyring", () => {
  let sandbox: Sandbox;
  let keyring: PrivateKeyring;
  let standin: RunningStandin;
  let hostEnv: NodeJS.ProcessEnv;
  const running: Opened[] = [];

  beforeAll(async () => {
    sandbox = makeSandbox();
    const home = join(sandbox.root, "home");
    mkdirSync(home);
    keyring = await PrivateKeyring.start({
      home,
      dataHome: sandbox.env.XDG_DATA_HOME!,
      runtimeDir: sandbox.env.XDG_RUNTIME_DIR!,
    });
    standin = await startStandinOn(standinPort);
    // The host and its web processes find the keyring through this bus and nothing else.
    hostEnv = { ...sandbox.env, ...keyring.busEnv(), HOME: home };
  }, 90_000);

  afterEach(async () => {
    for (const opened of running.splice(0)) await opened.close();
  });

  afterAll(async () => {
    await standin?.close();
    await keyring?.stop();
    sandbox?.remove();
  });

  /** Starts the host shown, as a user would, and returns its session and its pid. */
  async function startHost() {
    let opened: Opened | undefined;
    for (let attempt = 1; opened === undefined; attempt += 1) {
      try {
        opened = await openSession({ binary: hostBinary, env: hostEnv });
      } catch (error) {
        // On a loaded machine the driver now and then asks for its browsing context before the host has
        // made its main window; openSession has ended that host, so a new start is clean.
        const early = error instanceof WebDriverError && error.code === "session not created";
        if (!early || attempt === 3) throw error;
      }
    }
    running.push(opened);
    const pid = await waitFor(() => opened.driver.programPid(), "the host's pid");
    return { session: opened.session, pid, opened };
  }

  /** Ends one host and waits until the process is gone, so a new start is the only instance. */
  async function endHost(host: { opened: Opened; pid: number }) {
    running.splice(running.indexOf(host.opened), 1);
    await host.opened.close();
    await waitFor(() => (isAlive(host.pid) ? undefined : true), "the host to end");
  }

  async function pageState(session: Session, until: (state: PageState) => boolean, what: string) {
    return waitFor(
      async () => {
        const state = (await session.executeSync(readPageState)) as PageState;
        return until(state) ? state : undefined;
      },
      what,
      30_000,
    );
  }

  const routeShown = (state: PageState) => state.route !== null || state.loginForm;
  const signedIn = (state: PageState) => state.route === "Home";

  async function storedToken(session: Session) {
    return session.executeAsync(invokeInPage, ["secure_token_read", {}, false]);
  }

  async function signInAsDemo(session: Session) {
    const start = await pageState(session, routeShown, "the first route");
    expect(start.path, "an empty keyring starts signed out").toBe("/login");
    if (start.loginForm) {
      await typeInto(session, await findElement(session, 'form input[name="email"]'), demoAccount.email);
      await typeInto(
        session,
        await findElement(session, 'form input[name="password"]'),
        demoAccount.password,
      );
      await click(session, await findElement(session, 'form button[type="submit"]'));
    } else {
      expect(start.route).toBe("Login");
      expect(
        await session.executeAsync(signInThroughService, [
          standin.url,
          demoAccount.email,
          demoAccount.password,
        ]),
      ).toEqual({ saved: true });
      await session.command("POST", "/refresh", {});
    }
  }

  test("a signed-in user is still signed in after the host ends and starts again, with one keyring entry", async () => {
    expect(await keyring.items(tokenEntry)).toEqual([]);

    const first = await startHost();
    await signInAsDemo(first.session);
    const shell = await pageState(first.session, signedIn, "the signed-in shell");
    expect(shell).toMatchObject({ path: "/", route: "Home" });
    expect(shell.navLinks, "the side bar is shown").toBeGreaterThan(0);
    const saved = (await storedToken(first.session)) as { resolved: unknown };
    expect(typeof saved.resolved === "string" && saved.resolved.length > 0, "a token is stored").toBe(true);
    await endHost(first);

    const entries = await keyring.items(tokenEntry);
    expect(entries, "exactly one keyring item holds the token").toHaveLength(1);
    expect(entries[0]!.attributes).toMatchObject({ ...tokenEntry, user: "api-token" });

    await standin.clearRequests();
    const second = await startHost();
    const restored = await pageState(second.session, routeShown, "the first route after the restart");
    expect(restored).toMatchObject({ path: "/", route: "Home", loginForm: false });
    expect(await storedToken(second.session)).toEqual(saved);
    // The user record came with the stored token: the service accepted it as the bearer.
    await waitFor(async () => {
      const seen = await standin.requests();
      return seen.some((r) => r.method === "GET" && r.path === "/api/v1/auth/me" && r.status === 200)
        ? true
        : undefined;
    }, "the restarted host's authenticated GET /api/v1/auth/me");
    const seen = await standin.requests();
    expect(
      seen.filter((r) => r.path === "/api/v1/auth/login"),
      "nothing was typed",
    ).toEqual([]);
    expect(seen.filter((r) => r.status === 401)).toEqual([]);
    expect(await keyring.items(tokenEntry)).toHaveLength(1);
  });

  test("a token the service has revoked signs the window out when it loads again, and the keyring entry goes", async () => {
    const token = await standin.signIn();

    const host = await startHost();
    await pageState(host.session, routeShown, "the first route");
    expect(await host.session.executeAsync(invokeInPage, ["secure_token_save", { token }, false])).toEqual({
      resolved: null,
    });
    await host.session.command("POST", "/refresh", {});
    await pageState(host.session, signedIn, "the shell restored from the saved token");
    expect(await keyring.items(tokenEntry)).toHaveLength(1);

    await standin.revoke(token);
    await host.session.command("POST", "/refresh", {});
    const signedOut = await pageState(host.session, (s) => s.path === "/login", "the sign-in route");
    expect(signedOut.navLinks).toBe(0);
    await waitFor(
      async () => ((await keyring.items(tokenEntry)).length === 0 ? true : undefined),
      "the keyring entry to be removed",
    );
    expect(await storedToken(host.session)).toEqual({ resolved: null });
  });

  test("a signed-in user opens the calendars page and sees the demo account's events", async () => {
    const host = await startHost();
    const start = await pageState(host.session, routeShown, "the first route");
    if (start.path === "/login") await signInAsDemo(host.session);
    await pageState(host.session, signedIn, "the signed-in shell");
    await click(host.session, await findElement(host.session, 'nav a[href$="#/calendars"]'));
    const shown = await waitFor(
      async () => {
        const titles = (await host.session.executeSync(
          `return [...document.querySelectorAll(".fc-event")].map((e) => e.textContent);`,
        )) as string[];
        return titles.some((t) => t.includes("Daily stand-up")) ? titles : undefined;
      },
      "the demo events in the calendar grid",
      30_000,
    );
    expect(shown.length, "the week of the demo account holds several events").toBeGreaterThan(5);
    const state = (await host.session.executeSync(readPageState)) as PageState;
    expect(state).toMatchObject({ path: "/calendars", route: "Calendars" });
  });
});

// The whole program: the real host under Xvfb, its web application talking to the stand-in service (on a
// free port, through the service proxy), and the API token kept in a real keyring on a private bus,
// across a restart of the host.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";

import { click, findElement, typeInto } from "./lib/elements.mjs";
import {
  HostStack,
  pageState,
  readPageState,
  routeShown,
  signedIn,
  signInWithToken,
} from "./lib/host_stack.mjs";
import { exists, hostBinary } from "./lib/paths.mjs";
import { waitFor } from "./lib/proc.mjs";
import { builtInServiceAddress } from "./lib/service_proxy.mjs";
import { demoAccount } from "./lib/standin.mjs";
import type { Session } from "./lib/webdriver.mjs";
import { gridEvents, invokeInPage, type GridEvent } from "./page_scripts.ts";

const tokenEntry = { target: "api-token.tembrio.api-token" };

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

describe.skipIf(!exists(hostBinary))("the host with the stand-in and the keyring", () => {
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
          `http://${builtInServiceAddress}`,
          demoAccount.email,
          demoAccount.password,
        ]),
      ).toEqual({ saved: true });
      await session.command("POST", "/refresh", {});
    }
  }

  test("a signed-in user is still signed in after the host ends and starts again, with one keyring entry", async () => {
    expect(await stack.keyring.items(tokenEntry)).toEqual([]);

    const first = await stack.startHost();
    await signInAsDemo(first.session);
    const shell = await pageState(first.session, signedIn, "the signed-in shell");
    expect(shell).toMatchObject({ path: "/", route: "Home" });
    expect(shell.navLinks, "the side bar is shown").toBeGreaterThan(0);
    const saved = (await storedToken(first.session)) as { resolved: unknown };
    expect(typeof saved.resolved === "string" && saved.resolved.length > 0, "a token is stored").toBe(true);
    await stack.endHost(first);

    const entries = await stack.keyring.items(tokenEntry);
    expect(entries, "exactly one keyring item holds the token").toHaveLength(1);
    expect(entries[0]!.attributes).toMatchObject({ ...tokenEntry, user: "api-token" });

    await stack.standin.clearRequests();
    const second = await stack.startHost();
    const restored = await pageState(second.session, routeShown, "the first route after the restart");
    expect(restored).toMatchObject({ path: "/", route: "Home", loginForm: false });
    expect(await storedToken(second.session)).toEqual(saved);
    // The user record came with the stored token: the service accepted it as the bearer.
    await waitFor(async () => {
      const seen = await stack.standin.requests();
      return seen.some((r) => r.method === "GET" && r.path === "/api/v1/auth/me" && r.status === 200)
        ? true
        : undefined;
    }, "the restarted host's authenticated GET /api/v1/auth/me");
    const seen = await stack.standin.requests();
    expect(
      seen.filter((r) => r.path === "/api/v1/auth/login"),
      "nothing was typed",
    ).toEqual([]);
    expect(seen.filter((r) => r.status === 401)).toEqual([]);
    expect(await stack.keyring.items(tokenEntry)).toHaveLength(1);
  });

  test("a token the service has revoked signs the window out when it loads again, and the keyring entry goes", async () => {
    const token = await stack.standin.signIn();

    const host = await stack.startHost();
    await signInWithToken(host.session, token);
    expect(await stack.keyring.items(tokenEntry)).toHaveLength(1);

    await stack.standin.revoke(token);
    await host.session.command("POST", "/refresh", {});
    const signedOut = await pageState(host.session, (s) => s.path === "/login", "the sign-in route");
    expect(signedOut.navLinks).toBe(0);
    await waitFor(
      async () => ((await stack.keyring.items(tokenEntry)).length === 0 ? true : undefined),
      "the keyring entry to be removed",
    );
    expect(await storedToken(host.session)).toEqual({ resolved: null });
  });

  test("a signed-in user opens the calendars page and sees the demo account's events", async () => {
    const host = await stack.startHost();
    const start = await pageState(host.session, routeShown, "the first route");
    if (start.path === "/login") await signInAsDemo(host.session);
    await pageState(host.session, signedIn, "the signed-in shell");
    await click(host.session, await findElement(host.session, 'nav a[href$="#/calendars"]'));
    const shown = await waitFor(
      async () => {
        const drawn = (await host.session.executeSync(gridEvents)) as GridEvent[];
        const titles = drawn.map((e) => e.title);
        return titles.some((t) => t.includes("Daily stand-up")) ? titles : undefined;
      },
      "the demo events in the calendar grid",
      30_000,
    );
    expect(shown.length, "the week of the demo account holds several events").toBeGreaterThan(5);
    const state = await readPageState(host.session);
    expect(state).toMatchObject({ path: "/calendars", route: "Calendars" });
  });

  test("the check for updates at start asks the stand-in's feed, which offers none: no update screen", async () => {
    await stack.standin.clearRequests();
    const host = await stack.startHost();
    await waitFor(
      async () =>
        (await stack.standin.requests()).some(
          (r) => r.method === "GET" && r.path === "/downloads/latest.json",
        )
          ? true
          : undefined,
      "the update check",
      30_000,
    );
    await pageState(host.session, routeShown, "the first route");
    expect(
      await host.session.executeSync('return document.querySelector("[aria-modal=true]") === null;'),
    ).toBe(true);
  });
});

// @ts-check
// The whole program for one test file: the real host under WebDriver, its web application talking to a
// stand-in of the service on a free port (through the service proxy, as the host's built-in profile names
// a fixed address), the API token kept in a private keyring, and, when asked, the desktop's calendar
// store on the same private bus.
import { mkdirSync } from "node:fs";
import { join } from "node:path";

import { calendarServiceEnv, seedDesktopCalendar } from "./desktop_calendar.mjs";
import { PrivateKeyring } from "./keyring.mjs";
import { hostBinary } from "./paths.mjs";
import { descendants, isAlive, waitFor } from "./proc.mjs";
import { makeSandbox } from "./sandbox.mjs";
import { startServiceProxy } from "./service_proxy.mjs";
import { startStandin } from "./standin.mjs";
import { cutShortByLoad, openSession, WebDriverError } from "./webdriver.mjs";

/** @typedef {import("./standin.mjs").RunningStandin} RunningStandin */
/** @typedef {import("./webdriver.mjs").Session} Session */
/** @typedef {Awaited<ReturnType<typeof openSession>>} Opened */
/** @typedef {{ session: Session, pid: number, opened: Opened }} Host */

/**
 * @typedef {object} StackOptions
 * @property {NodeJS.ProcessEnv} [hostEnv] more environment for the host
 * @property {{ events: string[], userAddress: string }} [desktopCalendar] the computer's own calendar
 *   (see desktop_calendar.mjs); the bus then starts the calendar store on demand
 * @property {import("../../../standin/src/launcher.ts").LaunchOptions} [standin] how the stand-in starts
 * @property {boolean} [secretService] false: no keyring daemon on the private bus
 */

export class HostStack {
  /**
   * @param {import("./sandbox.mjs").Sandbox} sandbox @param {PrivateKeyring} keyring
   * @param {RunningStandin} standin @param {import("./service_proxy.mjs").ServiceProxy} proxy
   * @param {NodeJS.ProcessEnv} hostEnv
   */
  constructor(sandbox, keyring, standin, proxy, hostEnv) {
    this.sandbox = sandbox;
    this.keyring = keyring;
    this.standin = standin;
    this.proxy = proxy;
    this.hostEnv = hostEnv;
    /** @type {Opened[]} */
    this.running = [];
  }

  /** @param {StackOptions} [options] @returns {Promise<HostStack>} */
  static async start(options = {}) {
    const sandbox = makeSandbox();
    /** @type {PrivateKeyring | undefined} */
    let keyring;
    /** @type {RunningStandin | undefined} */
    let standin;
    try {
      const home = join(sandbox.root, "home");
      mkdirSync(home);
      const folders = {
        home,
        dataHome: /** @type {string} */ (sandbox.env.XDG_DATA_HOME),
        configHome: /** @type {string} */ (sandbox.env.XDG_CONFIG_HOME),
        cacheHome: /** @type {string} */ (sandbox.env.XDG_CACHE_HOME),
        runtimeDir: /** @type {string} */ (sandbox.env.XDG_RUNTIME_DIR),
      };
      if (options.desktopCalendar) seedDesktopCalendar(folders, options.desktopCalendar);
      keyring = await PrivateKeyring.start(folders, {
        ...(options.desktopCalendar ? { services: { ...calendarServiceEnv, ...options.hostEnv } } : {}),
        ...(options.secretService === false ? { secrets: false } : {}),
      });
      standin = await startStandin(options.standin);
      const proxy = await startServiceProxy(standin.port);
      // The host and its web processes find the keyring (and the calendar store) through this bus alone.
      const hostEnv = {
        ...sandbox.env,
        ...keyring.busEnv(),
        HOME: home,
        NO_AT_BRIDGE: "1",
        // The stand-in is the product's site too: its feed offers an update only when given one.
        TEMBRIO_TEST_UPDATER_ENDPOINT: `${standin.url}/downloads/latest.json`,
        ...options.hostEnv,
      };
      return new HostStack(sandbox, keyring, standin, proxy, hostEnv);
    } catch (error) {
      await standin?.close();
      await keyring?.stop();
      sandbox.remove();
      throw error;
    }
  }

  /**
   * Starts the host shown, as a user would, and returns its session and its pid.
   * @param {string} [binary] the program to start (an installed copy); the build's own by default
   * @returns {Promise<Host>}
   */
  async startHost(binary = hostBinary) {
    /** @type {Opened | undefined} */
    let opened;
    for (let attempt = 1; opened === undefined; attempt += 1) {
      try {
        opened = await openSession({ binary, env: this.hostEnv, proxy: this.proxy.capability });
      } catch (error) {
        // On a loaded machine the driver now and then asks for its browsing context before the host has
        // made its main window; openSession has ended that host, so a new start is clean.
        const early = error instanceof WebDriverError && error.code === "session not created";
        if (!early || attempt === 3) throw error;
      }
    }
    this.running.push(opened);
    const started = opened;
    const pid = await waitFor(() => started.driver.programPid(), "the host's pid");
    return { session: opened.session, pid, opened };
  }

  /** Ends one host and waits until the process is gone, so a new start is the only instance. @param {Host} host */
  async endHost(host) {
    this.running.splice(this.running.indexOf(host.opened), 1);
    await host.opened.close();
    await waitFor(() => (isAlive(host.pid) ? undefined : true), "the host to end");
  }

  /**
   * Ends the host as the program ends itself (the process plugin, as the tray's quit item does), so its
   * web engine writes the pages' local storage out on its way down; ending it from outside (the driver's
   * kill) loses what was stored in its last moments. Waits until the engine's processes are gone too.
   * @param {Host} host @param {string} mainHandle the main window's WebDriver handle
   */
  async quitHost(host, mainHandle) {
    const engine = descendants(host.pid);
    await host.session.command("POST", "/window", { handle: mainHandle });
    // Asked a moment later, so this script's answer leaves before the program goes.
    await host.session.executeSync(
      'setTimeout(() => window.__FW_IPC__.invoke("plugin:process|exit", { code: 0 }), 100); return true;',
    );
    await waitFor(() => ([host.pid, ...engine].some(isAlive) ? undefined : true), "the host to quit");
    await this.endHost(host);
  }

  /** Ends every host still running (after each test). */
  async endHosts() {
    for (const opened of this.running.splice(0)) await opened.close();
  }

  /** Ends everything (after the file). */
  async stop() {
    await this.endHosts();
    await this.proxy.close();
    await this.standin.close();
    await this.keyring.stop();
    this.sandbox.remove();
  }
}

/** The route the page shows, read from the shell's route marker and the sign-in form. */
const readRoute = `
  const route = document.querySelector("[data-route]");
  return {
    path: window.location.hash.slice(1) || "/",
    route: route ? route.getAttribute("data-route") : null,
    navLinks: document.querySelectorAll("nav a").length,
    loginForm: document.querySelector('form input[name="email"]') !== null,
  };
`;

/**
 * @typedef {object} PageState
 * @property {string} path the route's path from the address fragment; a fresh start has none, which is "/"
 * @property {string | null} route
 * @property {number} navLinks
 * @property {boolean} loginForm
 */

/** @param {Session} session @returns {Promise<PageState>} */
export async function readPageState(session) {
  return /** @type {PageState} */ (await session.executeSync(readRoute));
}

/**
 * Waits until the page's state satisfies `until`.
 * @param {Session} session @param {(state: PageState) => boolean} until @param {string} what
 * @returns {Promise<PageState>}
 */
export function pageState(session, until, what) {
  /** @type {unknown} */
  let failed;
  return waitFor(
    async () => {
      let state;
      try {
        state = await readPageState(session);
      } catch (error) {
        // Asked again on the next round, until the timeout.
        if (!cutShortByLoad(error)) throw error;
        failed = error;
        return undefined;
      }
      return until(state) ? state : undefined;
    },
    what,
    30_000,
  ).catch((error) => {
    throw failed === undefined
      ? error
      : new Error(`${String(error)}; the last script error: ${String(failed)}`);
  });
}

/**
 * A route is shown once its page is: the sign-in page is a module of its own, so its route's marker is
 * there a moment before its form.
 * @param {PageState} state
 */
export const routeShown = (state) => state.loginForm || (state.route !== null && state.route !== "Login");
/** @param {PageState} state */
export const signedIn = (state) => state.route === "Home";

/**
 * Signs the page in with a token the service handed out, as a successful sign-in stores it, and waits
 * for the signed-in shell that the reload restores from the keyring.
 * @param {Session} session @param {string} token
 */
export async function signInWithToken(session, token) {
  await pageState(session, routeShown, "the first route");
  const saved = await session.executeAsync(
    `const [token, done] = arguments;
     window.__FW_IPC__.invoke("secure_token_save", { token }).then(() => done(true), (e) => done(String(e)));`,
    [token],
  );
  if (saved !== true) throw new Error(`the token was not saved: ${String(saved)}`);
  await session.command("POST", "/refresh", {});
  return pageState(session, signedIn, "the shell restored from the saved token");
}

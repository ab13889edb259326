import { rm } from "node:fs/promises";
import type { Browser, BrowserContext, BrowserContextOptions } from "playwright-core";
import { afterAll, afterEach, beforeAll } from "vitest";
import { launchChromium } from "./browser";
import { buildLocalApp } from "./buildApp";
import { startStandin, type RunningStandin } from "./standin";
import { serveFolder } from "./staticServer";

export interface BrowserSuite {
  /** The stand-in the app talks to; there once the file's set-up has run. */
  readonly service: RunningStandin;
  /** The built app's page with the given route fragment (`#/login`, or "" for the start). */
  pageUrl(hash: string): string;
  /** A new browser context, closed after the test unless the test closes it first. */
  newContext(options: BrowserContextOptions): Promise<BrowserContext>;
  closeContext(): Promise<void>;
}

export interface BrowserSuiteOptions {
  /** Undoes what a test left in the stand-in, after its browser context is closed. */
  afterEachTest?: (service: RunningStandin) => Promise<void>;
}

/**
 * For one test file: starts the stand-in, builds the app against it, serves it and launches Chromium once,
 * and tears it all down after the file. Every test opens its own context, so no state crosses tests.
 */
export function setUpBrowserSuite(options: BrowserSuiteOptions = {}): BrowserSuite {
  let service: RunningStandin | undefined;
  let app: { url: string; close(): Promise<void> } | undefined;
  let appDir: string | undefined;
  let browser: Browser | undefined;
  let context: BrowserContext | undefined;

  const started = <T>(value: T | undefined, what: string): T => {
    if (value === undefined) throw new Error(`the browser suite's ${what} is not started`);
    return value;
  };

  beforeAll(async () => {
    service = await startStandin();
    appDir = await buildLocalApp(service.url);
    app = await serveFolder(appDir);
    // The stand-in lets only the pages it is told of read its answers.
    service.allowOrigin(app.url);
    browser = await launchChromium();
  });

  afterEach(async () => {
    await context?.close();
    context = undefined;
    if (service && options.afterEachTest) await options.afterEachTest(service);
  });

  afterAll(async () => {
    await browser?.close();
    await app?.close();
    await service?.close();
    if (appDir) await rm(appDir, { recursive: true, force: true });
  });

  return {
    get service() {
      return started(service, "stand-in");
    },
    pageUrl: (hash) => `${started(app, "app server").url}/index.html${hash}`,
    async newContext(contextOptions) {
      context = await started(browser, "browser").newContext(contextOptions);
      // Around the demo day's meetings a reminder's banner shows at the top right, over the page's own
      // buttons: before any action it would cover, it is closed, as a user would close it.
      context.on("page", (page) => {
        page
          .addLocatorHandler(page.getByTestId("meeting-banner"), (banner) =>
            banner.getByRole("button", { name: "Close" }).click(),
          )
          .catch(() => {});
      });
      return context;
    },
    async closeContext() {
      await context?.close();
      context = undefined;
    },
  };
}

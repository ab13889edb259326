import type { BrowserContext, Page } from "playwright-core";
import { expect } from "vitest";
import { seriousAxeViolations } from "./axe";
import type { BrowserSuite } from "./browserSuite";

/** The stand-in's API as the signed-in demo user, outside the browser. */
export function serviceApi(suite: BrowserSuite, token: () => string) {
  return async <T>(path: string, init: RequestInit = {}): Promise<T> => {
    const answer = await fetch(`${suite.service.url}/api/v1/${path}`, {
      ...init,
      headers: {
        Authorization: `Bearer ${token()}`,
        Accept: "application/json",
        "Content-Type": "application/json",
        ...init.headers,
      },
    });
    const body = (await answer.json()) as { data: T };
    if (!answer.ok) throw new Error(`${path} answered ${answer.status}: ${JSON.stringify(body)}`);
    return body.data;
  };
}

/** A test-only control route of the stand-in. */
export async function standinControl(suite: BrowserSuite, path: string, body?: unknown): Promise<void> {
  const answer = await fetch(`${suite.service.url}/__control/${path}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body ?? {}),
  });
  if (!answer.ok) throw new Error(`control ${path} answered ${answer.status}`);
}

/**
 * Leaves the API token where a plain browser tab keeps it, as an earlier sign-in in that tab would, before
 * the first page load only: a reload then finds whatever the app itself did with it.
 */
export async function storeTokenOnFirstLoad(context: BrowserContext, token: string): Promise<void> {
  await context.addInitScript((t) => {
    if (!sessionStorage.getItem("tembrio.e2e-seeded")) {
      sessionStorage.setItem("quorvel.api-token", t);
      sessionStorage.setItem("tembrio.e2e-seeded", "1");
    }
  }, token);
}

/** The app signed in with `token` in a fresh English tab, at `hash` ("#/search"). */
export async function openSignedIn(
  suite: BrowserSuite,
  token: string,
  hash: string,
  prepare?: (context: BrowserContext) => Promise<void>,
): Promise<Page> {
  const context = await suite.newContext({ locale: "en-US", colorScheme: "light" });
  await prepare?.(context);
  await storeTokenOnFirstLoad(context, token);
  const page = await context.newPage();
  await page.goto(suite.pageUrl(hash));
  return page;
}

/** No serious or critical accessibility violation in what the page shows at rest. */
export async function expectAccessible(page: Page): Promise<void> {
  await page.mouse.move(0, 0);
  expect(await seriousAxeViolations(page)).toEqual([]);
}

/** Goes to a route with its state, as a page of the app does when it opens an event. */
export async function openRoute(page: Page, path: string, state: unknown): Promise<void> {
  await page.evaluate(
    ({ path, state }) => {
      window.history.pushState({ usr: state, key: `e2e${Date.now()}`, idx: 1 }, "", `#${path}`);
      window.dispatchEvent(new PopStateEvent("popstate", { state: window.history.state }));
    },
    { path, state },
  );
}

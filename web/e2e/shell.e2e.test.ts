import type { Page } from "playwright-core";
import { beforeAll, describe, expect, it } from "vitest";
import { routePaths, routeTo, signedInRouteKeys } from "@/core/shell/routes";
import { setUpBrowserSuite } from "./support/browserSuite";

const suite = setUpBrowserSuite({ afterEachTest: (service) => service.clearRequests() });
let token: string;

beforeAll(async () => {
  token = await suite.service.signIn();
});

interface Start {
  locale?: string;
  token?: string;
  preferences?: Record<string, unknown>;
  colorScheme?: "light" | "dark";
  hash?: string;
}

/** Opens the app as a fresh tab would after an earlier run left a token and preferences behind. */
async function openApp(start: Start = {}): Promise<Page> {
  const context = await suite.newContext({
    locale: start.locale ?? "en-US",
    colorScheme: start.colorScheme ?? "light",
  });
  const persisted = start.preferences
    ? JSON.stringify({
        preferences: JSON.stringify({ calendarView: "week", theme: "system", ...start.preferences }),
        _persist: JSON.stringify({ version: 2, rehydrated: true }),
      })
    : null;
  await context.addInitScript(
    ({ token, persisted }) => {
      if (token && !sessionStorage.getItem("tembrio.e2e-seeded")) {
        sessionStorage.setItem("quorvel.api-token", token);
        sessionStorage.setItem("tembrio.e2e-seeded", "1");
      }
      if (persisted && !localStorage.getItem("persist:root")) localStorage.setItem("persist:root", persisted);
    },
    { token: start.token ?? null, persisted },
  );
  const page = await context.newPage();
  await page.goto(suite.pageUrl(start.hash ?? ""));
  return page;
}

const routeShown = (page: Page) => page.locator("[data-route]").getAttribute("data-route");

describe("session restore", () => {
  it("a stored token reaches the shell with the user loaded from the service", async () => {
    const page = await openApp({ token: token });
    const refused: string[] = [];
    page.on("console", (message) => {
      // The engine words a refusal in several lines; each names the policy or the directive.
      if (/content security policy|-src/i.test(message.text())) refused.push(message.text());
    });
    const nav = page.getByRole("navigation");
    // the demo has one poll ready to confirm: its count stands beside the invitations entry
    await expect
      .poll(() => nav.getByRole("link").allTextContents())
      .toEqual(["Home", "Calendars", "Links", "Invitations1", "Settings", "AI assistants", "Help"]);
    expect(await routeShown(page)).toBe("Home");
    expect(await page.title()).toBe("Tembrio");
    expect(await suite.service.requests()).toContainEqual({
      method: "GET",
      path: "/api/v1/auth/me",
      status: 200,
    });
    // The token lives in the tab: it survives a reload.
    await page.reload();
    await expect.poll(() => routeShown(page)).toBe("Home");
    // Nothing at start asks for what the page's own policy refuses (a probe for eval, say).
    expect(refused).toEqual([]);
  });

  it("a revoked token signs the window out and forgets the token", async () => {
    const page = await openApp({ token: "revoked-or-never-issued", hash: "#/calendars" });
    await expect.poll(() => page.evaluate(() => window.location.hash)).toBe("#/login");
    expect(await routeShown(page)).toBe("Login");
    expect(await page.evaluate(() => sessionStorage.getItem("quorvel.api-token"))).toBeNull();
  });

  it("without a token every signed-in route leads to the sign-in page", async () => {
    const page = await openApp({ hash: "#/settings/time-zone" });
    await expect.poll(() => page.evaluate(() => window.location.hash)).toBe("#/login");
    expect(await suite.service.requests()).toEqual([]);
  });
});

describe("language and theme", () => {
  it("start in the system's language and switch to the chosen one, telling the service", async () => {
    const english = await openApp({ token: token, locale: "en-US" });
    await expect.poll(() => english.getByRole("link", { name: "Home" }).count()).toBe(1);
    await suite.closeContext();

    const chosen = await openApp({
      token: token,
      locale: "en-US",
      preferences: { language: "es-MX" },
    });
    await expect.poll(() => chosen.getByRole("link", { name: "Inicio" }).count()).toBe(1);
    expect(await chosen.getByRole("navigation").getByRole("link").allTextContents()).toContain("Ajustes");
    await expect
      .poll(() => suite.service.requests())
      .toContainEqual({ method: "PUT", path: "/api/v1/me/locale", status: 200 });
  });

  it("a dark preference darkens the page; system follows the system scheme live", async () => {
    const dark = await openApp({ token: token, preferences: { theme: "dark" } });
    await expect.poll(() => dark.evaluate(() => document.documentElement.dataset.theme)).toBe("dark");
    expect(await dark.evaluate(() => document.documentElement.classList.contains("dark"))).toBe(true);
    await suite.closeContext();

    const page = await openApp({ token: token, colorScheme: "light" });
    const theme = () => page.evaluate(() => document.documentElement.dataset.theme);
    await expect.poll(theme).toBe("light");
    await page.emulateMedia({ colorScheme: "dark" });
    await expect.poll(theme).toBe("dark");
    await page.emulateMedia({ colorScheme: "light" });
    await expect.poll(theme).toBe("light");
    expect(await page.evaluate(() => document.documentElement.classList.contains("dark"))).toBe(false);
  });
});

describe("shell routes", () => {
  it("every signed-in route renders inside the side bar, and the tab of its area is highlighted", async () => {
    const page = await openApp({ token: token });
    await expect.poll(() => routeShown(page)).toBe("Home");
    const current = () => page.locator('nav a[aria-current="page"]').allTextContents();
    expect(await current()).toEqual(["Home"]);
    for (const key of signedInRouteKeys) {
      const path = routeTo(routePaths[key], { id: 5, token: "abc" });
      await page.evaluate((p) => (window.location.hash = `#${p}`), path);
      // an event's page comes with its event in the route state; typed in without one, the calendars show
      const shown = key === "EventDetail" ? "Calendars" : key;
      await expect.poll(() => routeShown(page), { message: key }).toBe(shown);
      expect(await page.getByRole("navigation").count()).toBe(1);
    }
    await page.evaluate(() => (window.location.hash = "#/booking/bookings"));
    await expect.poll(current).toEqual(["Links"]);
    await page.evaluate(() => (window.location.hash = "#/booking/invitations/3"));
    await expect.poll(current).toEqual(["Links", "Invitations1"]);
    await page.evaluate(() => (window.location.hash = "#/no/such/page"));
    await expect.poll(() => page.evaluate(() => window.location.hash)).toBe("#/");
  });

  it("the side bar's links navigate", async () => {
    const page = await openApp({ token: token });
    await page.getByRole("link", { name: "Calendars" }).click();
    await expect.poll(() => routeShown(page)).toBe("Calendars");
    await page.getByRole("link", { name: "Help" }).click();
    await expect.poll(() => page.evaluate(() => window.location.hash)).toBe("#/help");
  });

  it("the AI-assistants page sets each step's number beside its title", async () => {
    const page = await openApp({ token: token, hash: "#/assistants" });
    const title = page.getByRole("heading", { level: 2, name: /Copy the server address/ });
    await title.waitFor();
    const card = page.locator(".card", { has: title });
    const badge = (await card.locator('span[aria-hidden="true"]', { hasText: /^1$/ }).boundingBox())!;
    const heading = (await title.boundingBox())!;
    expect(badge.x + badge.width).toBeLessThanOrEqual(heading.x);
    expect(badge.y).toBeLessThan(heading.y + heading.height);
  });

  it("every tab icon draws in the built bundle, animated ones included", async () => {
    const page = await openApp({ token: token });
    // A tab's name without the invitations' count, which comes when its own request does.
    const drawn = () =>
      page.evaluate(() =>
        [...document.querySelectorAll("nav a")].map((link) => {
          const name = link.cloneNode(true) as Element;
          name.querySelector("span[aria-label]")?.remove();
          return `${name.textContent}:${link.querySelector("svg path, svg g") ? "drawn" : "empty"}`;
        }),
      );
    await expect
      .poll(drawn)
      .toEqual([
        "Home:drawn",
        "Calendars:drawn",
        "Links:drawn",
        "Invitations:drawn",
        "Settings:drawn",
        "AI assistants:drawn",
        "Help:drawn",
      ]);
  });
});

describe("surfaces", () => {
  it("the agenda pop-up of a signed-out user shows its signed-out text", async () => {
    const page = await openApp({ hash: "#/agenda" });
    await expect.poll(() => page.getByText("Sign in to Tembrio to see your agenda.").count()).toBe(1);
    expect(await page.title()).toBe("Tembrio");
    expect(await page.getByRole("navigation").count()).toBe(0);
  });

  it("a widget window is see-through and shows its widget once signed in", async () => {
    const signedOut = await openApp({ hash: "#/widget/007" });
    await expect
      .poll(() => signedOut.evaluate(() => getComputedStyle(document.body).backgroundColor))
      .toBe("rgba(0, 0, 0, 0)");
    expect(await signedOut.locator("#root").innerHTML()).toBe("");
    await suite.closeContext();

    const page = await openApp({ token: token, hash: "#/widget/007" });
    await expect.poll(() => page.locator("[data-widget-id]").getAttribute("data-widget-id")).toBe("7");
  });
});

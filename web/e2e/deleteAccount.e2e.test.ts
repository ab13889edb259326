import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { seriousAxeViolations } from "./support/axe";
import { setUpBrowserSuite } from "./support/browserSuite";

// Deleting an account with the e-mailed code in Debian's Chromium against the stand-in, each step checked
// for accessibility in the light and the dark theme; afterwards neither the token nor the password signs in.

const suite = setUpBrowserSuite();
let accounts = 0;
const password = "delete-me-1";

async function api(method: string, path: string, body?: unknown, token?: string): Promise<Response> {
  return fetch(`${suite.service.url}/api/v1/${path}`, {
    method,
    headers: {
      "Content-Type": "application/json",
      Accept: "application/json",
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
    },
    ...(body === undefined ? {} : { body: JSON.stringify(body) }),
  });
}

async function mailedCode(email: string, not?: string): Promise<string> {
  let code: string | undefined;
  await expect
    .poll(async () => {
      const answer = await fetch(
        `${suite.service.url}/__control/email-code?email=${encodeURIComponent(email)}`,
      );
      code = answer.ok ? ((await answer.json()) as { data: { code: string } }).data.code : undefined;
      return code !== undefined && code !== not;
    })
    .toBe(true);
  return code!;
}

async function newAccount(): Promise<{ email: string; token: string }> {
  const email = `del.${process.pid}.${++accounts}@example.test`;
  expect((await api("POST", "auth/email/code", { email })).status).toBe(200);
  const created = await api("POST", "auth/register", {
    name: "Ana",
    email,
    password,
    password_confirmation: password,
    email_code: await mailedCode(email),
    device_name: "Desktop",
  });
  expect(created.status).toBe(201);
  return { email, token: ((await created.json()) as { data: { token: string } }).data.token };
}

async function openDeletion(token: string, theme: "light" | "dark"): Promise<Page> {
  const context = await suite.newContext({ locale: "en-US", colorScheme: theme });
  context.setDefaultTimeout(15_000);
  const persisted = JSON.stringify({
    preferences: JSON.stringify({ theme }),
    _persist: JSON.stringify({ version: 2, rehydrated: true }),
  });
  await context.addInitScript(
    ({ token, persisted }) => {
      if (!sessionStorage.getItem("tembrio.e2e-seeded")) {
        sessionStorage.setItem("quorvel.api-token", token);
        localStorage.setItem("persist:root", persisted);
        sessionStorage.setItem("tembrio.e2e-seeded", "1");
      }
    },
    { token, persisted },
  );
  const page = await context.newPage();
  await page.goto(suite.pageUrl("#/settings/delete-account"), { timeout: 60_000 });
  return page;
}

async function expectAccessible(page: Page): Promise<void> {
  await page.mouse.move(0, 0);
  expect(await seriousAxeViolations(page)).toEqual([]);
}

describe("account deletion", { timeout: 120_000 }, () => {
  it.each(["light", "dark"] as const)(
    "deletes the account with the e-mailed code (%s theme); its token and password no longer sign in",
    async (theme) => {
      const { email, token } = await newAccount();
      const page = await openDeletion(token, theme);

      await page.getByRole("heading", { name: "Delete your account" }).waitFor();
      await page.getByText("Step 1 of 3").waitFor();
      await expectAccessible(page);
      await page.getByRole("button", { name: "I understand, continue" }).click();

      await page.getByRole("heading", { name: "Confirm it's you" }).waitFor();
      // Not enrolled in a plain browser: the code is the only proof offered.
      expect(await page.getByRole("button", { name: /Confirm with/ }).count()).toBe(0);
      await page.getByRole("button", { name: "Email me a code" }).click();
      const field = page.getByRole("textbox", { name: `Code sent to ${email}` });
      await field.waitFor();
      await page.getByRole("button", { name: "Resend code" }).waitFor();
      await expectAccessible(page);
      await field.fill(await mailedCode(email));
      await page.getByRole("button", { name: "I understand, continue" }).click();

      await page.getByRole("heading", { name: "Last step" }).waitFor();
      await page.getByText(`You're about to delete ${email}.`, { exact: false }).waitFor();
      await expectAccessible(page);
      await page.getByRole("button", { name: "Delete my account forever" }).click();

      await page.getByText("Your account was deleted.").waitFor();
      await expect.poll(() => page.evaluate(() => window.location.hash)).toBe("#/login");
      expect(await page.evaluate(() => sessionStorage.getItem("quorvel.api-token"))).toBeNull();

      expect((await api("GET", "auth/me", undefined, token)).status).toBe(401);
      const again = await api("POST", "auth/login", { email, password, device_name: "Desktop" });
      expect(again.status).toBe(422);
    },
  );
});

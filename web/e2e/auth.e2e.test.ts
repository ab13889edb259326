import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { setUpBrowserSuite } from "./support/browserSuite";

// Sign-in, registration and the password page in Debian's Chromium against the stand-in. The last group
// stops the stand-in, so it stays last.

const suite = setUpBrowserSuite({
  afterEachTest: async (service) => {
    await fetch(`${service.url}/__control/faults`, { method: "DELETE" }).catch(() => {});
  },
});
let accounts = 0;

const texts = {
  wrongCode: "The code is wrong or has expired.",
  wrongCredentials: "The email or the password is wrong.",
  wrongCurrent: "The current password is wrong.",
  unknownError: "Something went wrong. Please try again.",
  networkError: "We couldn't reach the server. Check your connection.",
};

/** A new address per test, so no test depends on another's account. */
const newAddress = () => `ana.${process.pid}.${++accounts}@example.test`;

async function api(path: string, body: unknown, token?: string): Promise<Response> {
  return fetch(`${suite.service.url}/api/v1/${path}`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      Accept: "application/json",
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
    },
    body: JSON.stringify(body),
  });
}

/** The code the stand-in "mailed" to the address, once it has. */
async function mailedCode(email: string): Promise<string> {
  let code: string | undefined;
  await expect
    .poll(async () => {
      const answer = await fetch(
        `${suite.service.url}/__control/email-code?email=${encodeURIComponent(email)}`,
      );
      code = answer.ok ? ((await answer.json()) as { data: { code: string } }).data.code : undefined;
      return code;
    })
    .toMatch(/^\d{6}$/);
  return code!;
}

/** An account made through the service itself, for tests about signing in rather than registering. */
async function createAccount(password: string): Promise<string> {
  const email = newAddress();
  expect((await api("auth/email/code", { email })).status).toBe(200);
  const created = await api("auth/register", {
    name: "Ana",
    email,
    password,
    password_confirmation: password,
    email_code: await mailedCode(email),
    device_name: "Desktop (escritorio)",
  });
  expect(created.status).toBe(201);
  return email;
}

async function injectFault(fault: Record<string, unknown>): Promise<void> {
  const answer = await fetch(`${suite.service.url}/__control/faults`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(fault),
  });
  expect(answer.status).toBe(201);
}

async function openApp(hash = ""): Promise<Page> {
  const context = await suite.newContext({ locale: "en-US" });
  // Well inside the test's own limit, so a missing text fails with the locator's message.
  context.setDefaultTimeout(10_000);
  const page = await context.newPage();
  await page.goto(suite.pageUrl(hash));
  return page;
}

const hashOf = (page: Page) => page.evaluate(() => window.location.hash);
const tokenOf = (page: Page) => page.evaluate(() => sessionStorage.getItem("quorvel.api-token"));
const routeShown = (page: Page) => page.locator("[data-route]").getAttribute("data-route");
const valueOf = (page: Page, label: string) => page.getByLabel(label, { exact: true }).inputValue();
/** A field error, not a toast with the same words: the field itself is marked invalid. */
const isInvalid = (page: Page, label: string) =>
  page.getByLabel(label, { exact: true }).getAttribute("aria-invalid");

async function expectSignedInHome(page: Page): Promise<void> {
  await expect.poll(() => hashOf(page)).toBe("#/");
  await expect.poll(() => routeShown(page)).toBe("Home");
  expect(await page.getByRole("navigation").count()).toBe(1);
  expect(await tokenOf(page)).toMatch(/.+/);
}

async function fillLogin(page: Page, email: string, password: string): Promise<void> {
  await page.getByRole("textbox", { name: "Email" }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(password);
  await page.getByRole("button", { name: "Sign in" }).click();
}

/**
 * The settings page has no sign-out of its own yet: the token is revoked at the service and the reload
 * meets the 401 that ends a session.
 */
async function signOutThroughService(page: Page): Promise<void> {
  const token = await tokenOf(page);
  expect((await api("auth/logout", {}, token ?? "")).status).toBe(200);
  await page.reload();
  await expect.poll(() => hashOf(page)).toBe("#/login");
  expect(await tokenOf(page)).toBeNull();
}

async function fillRegistration(page: Page, email: string, password: string): Promise<void> {
  await page.getByRole("textbox", { name: "Name" }).fill("Ana Test");
  await page.getByRole("textbox", { name: "Email" }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(password);
  await page.getByLabel("Confirm password", { exact: true }).fill(password);
  await page.getByRole("button", { name: "Continue" }).click();
}

const codeInput = (page: Page) => page.getByRole("textbox", { name: "Verification code" });

describe("registration", () => {
  it("a code from the e-mail creates the account after a wrong one is refused, and lands signed in on /", async () => {
    const email = newAddress();
    const page = await openApp("#/register");
    await fillRegistration(page, email, "first-pass-1");

    await expect.poll(() => hashOf(page)).toBe("#/email-verification");
    await page.getByText(`We sent a 6-digit code to ${email}.`).waitFor();
    const code = await mailedCode(email);
    // The history entry names the registration without carrying the password.
    expect(JSON.stringify(await page.evaluate(() => window.history.state))).not.toContain("first-pass-1");

    const wrong = code === "000000" ? "111111" : "000000";
    await codeInput(page).pressSequentially(wrong);
    await page.getByText(texts.wrongCode).waitFor();
    expect(await codeInput(page).getAttribute("aria-invalid")).toBe("true");
    await expect.poll(() => codeInput(page).inputValue()).toBe("");
    expect(await hashOf(page)).toBe("#/email-verification");

    await codeInput(page).pressSequentially(code);
    await expectSignedInHome(page);
    // The account is real: its password signs in at the service.
    const login = await api("auth/login", { email, password: "first-pass-1", device_name: "x" });
    expect(login.status).toBe(200);
  });

  it("a failing code send returns to the form with everything typed still there", async () => {
    await injectFault({ path: "auth/email/code", method: "POST", status: 500, body: "non-json", times: 1 });
    const email = newAddress();
    const page = await openApp("#/register");
    await fillRegistration(page, email, "first-pass-1");

    await page.getByText(texts.unknownError).waitFor();
    await expect.poll(() => hashOf(page)).toBe("#/register");
    expect(await page.getByRole("textbox", { name: "Name" }).inputValue()).toBe("Ana Test");
    expect(await page.getByRole("textbox", { name: "Email" }).inputValue()).toBe(email);
    expect(await valueOf(page, "Password")).toBe("first-pass-1");
    expect(await valueOf(page, "Confirm password")).toBe("first-pass-1");

    // The fault was a one-off: the same form goes on without retyping.
    await page.getByRole("button", { name: "Continue" }).click();
    await codeInput(page).pressSequentially(await mailedCode(email));
    await expectSignedInHome(page);
  });
});

describe("sign-in", () => {
  it("a wrong password shows its field error; the right one signs in, and again after signing out", async () => {
    const email = await createAccount("right-pass-1");
    const page = await openApp();
    await expect.poll(() => hashOf(page)).toBe("#/login");

    await fillLogin(page, email, "wrong-pass-1");
    await page.getByText(texts.wrongCredentials).waitFor();
    expect(await isInvalid(page, "Email")).toBe("true");
    expect(await hashOf(page)).toBe("#/login");
    expect(await page.getByRole("textbox", { name: "Email" }).inputValue()).toBe(email);

    await fillLogin(page, email, "right-pass-1");
    await expectSignedInHome(page);

    await signOutThroughService(page);
    await fillLogin(page, email, "right-pass-1");
    await expectSignedInHome(page);
  });

  it("a service answering 500 gives the general message and keeps what was typed", async () => {
    const email = await createAccount("right-pass-1");
    await injectFault({ path: "auth/login", method: "POST", status: 500, body: "non-json", times: 1 });
    const page = await openApp("#/login");
    await fillLogin(page, email, "right-pass-1");

    await page.getByText(texts.unknownError).waitFor();
    expect(await hashOf(page)).toBe("#/login");
    expect(await page.getByRole("textbox", { name: "Email" }).inputValue()).toBe(email);
    expect(await valueOf(page, "Password")).toBe("right-pass-1");

    await page.getByRole("button", { name: "Sign in" }).click();
    await expectSignedInHome(page);
  });
});

describe("password page", () => {
  it("changes the password after a wrong current one is refused; only the new one signs in", async () => {
    const email = await createAccount("old-pass-12");
    const page = await openApp("#/login");
    await fillLogin(page, email, "old-pass-12");
    await expectSignedInHome(page);

    await page.evaluate(() => (window.location.hash = "#/settings/password"));
    await page.getByRole("heading", { name: "Change your password" }).waitFor();
    await page.getByLabel("Current password", { exact: true }).fill("not-the-pass");
    await page.getByLabel("New password", { exact: true }).fill("new-pass-345");
    await page.getByLabel("Confirm the new password", { exact: true }).fill("new-pass-345");
    await page.getByRole("button", { name: "Save password" }).click();
    await page.getByText(texts.wrongCurrent).waitFor();
    expect(await isInvalid(page, "Current password")).toBe("true");
    expect(await valueOf(page, "New password")).toBe("new-pass-345");

    await page.getByLabel("Current password", { exact: true }).fill("old-pass-12");
    await page.getByRole("button", { name: "Save password" }).click();
    await page.getByText("Password saved").waitFor();
    await expect.poll(() => hashOf(page)).toBe("#/");

    await signOutThroughService(page);
    await fillLogin(page, email, "old-pass-12");
    await page.getByText(texts.wrongCredentials).waitFor();
    await fillLogin(page, email, "new-pass-345");
    await expectSignedInHome(page);
  });
});

// Last: it stops the stand-in.
describe("a service that does not answer", () => {
  it("gives the connection message and keeps what was typed", async () => {
    const email = await createAccount("right-pass-1");
    const page = await openApp("#/login");
    await page.getByRole("textbox", { name: "Email" }).waitFor();
    await suite.service.close();

    await fillLogin(page, email, "right-pass-1");
    await page.getByText(texts.networkError).waitFor();
    expect(await hashOf(page)).toBe("#/login");
    expect(await page.getByRole("textbox", { name: "Email" }).inputValue()).toBe(email);
    expect(await valueOf(page, "Password")).toBe("right-pass-1");
    expect(await page.getByRole("button", { name: "Sign in" }).isEnabled()).toBe(true);
  });
});

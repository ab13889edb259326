import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { setUpDemoSuite } from "./support/demoSuite";
import { expectAccessible, storeTokenOnFirstLoad } from "./support/signedInApp";

// The command palette and the shortcuts dialog in Chromium against the stand-in's demo account.

const { suite, token } = setUpDemoSuite();

/** How wide the space between a key cap's keys is drawn, in pixels. */
function spaceWidthInCap(page: Page, text: string) {
  return page.evaluate((capText) => {
    const cap = [...document.querySelectorAll("kbd")].find((k) => k.textContent === capText);
    const node = cap && document.createTreeWalker(cap, NodeFilter.SHOW_TEXT).nextNode();
    if (!node) return -1;
    const range = document.createRange();
    range.setStart(node, capText.indexOf(" "));
    range.setEnd(node, capText.indexOf(" ") + 1);
    return range.getBoundingClientRect().width;
  }, text);
}

async function openHome(colorScheme: "light" | "dark") {
  const context = await suite.newContext({ locale: "en-US", colorScheme });
  await storeTokenOnFirstLoad(context, token());
  const page = await context.newPage();
  await page.goto(suite.pageUrl("#/"));
  await page.getByRole("heading", { level: 1 }).first().waitFor();
  return page;
}

describe("the command palette and the shortcuts", { timeout: 90_000 }, () => {
  it.each(["light", "dark"] as const)("finds an event by two letters and opens it (%s)", async (scheme) => {
    const page = await openHome(scheme);
    await page.keyboard.press("Control+K");
    const palette = page.getByRole("dialog", { name: "Command palette" });
    const input = palette.getByRole("combobox");
    await input.pressSequentially("ro", { delay: 20 });
    const found = palette.getByRole("option", { name: /Roadmap workshop/ }).first();
    await found.waitFor();
    await palette.getByText("Events", { exact: true }).waitFor();
    await expectAccessible(page);
    await found.click();
    await page.getByRole("heading", { level: 1, name: "Roadmap workshop" }).waitFor();
    await palette.waitFor({ state: "detached" });
  });

  it.each(["light", "dark"] as const)("lists the shortcuts on ? and runs a G-chord (%s)", async (scheme) => {
    const page = await openHome(scheme);
    await page.keyboard.press("Shift+Slash");
    const dialog = page.getByRole("dialog", { name: "Keyboard shortcuts" });
    await dialog.getByText("Open the command palette from any app").waitFor();
    // The keys of one cap read apart: "Ctrl K", not "CtrlK".
    expect(await spaceWidthInCap(page, "Ctrl K")).toBeGreaterThan(2);
    await expectAccessible(page);
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    await page.keyboard.press("g");
    await page.keyboard.press("s");
    await page.waitForURL(/#\/settings$/);
  });
});

import { describe, expect, it } from "vitest";
import { setUpDemoSuite } from "./support/demoSuite";
import { expectAccessible, storeTokenOnFirstLoad } from "./support/signedInApp";

// The help centre in Chromium against the stand-in's demo account, in both languages and themes.

const { suite, token } = setUpDemoSuite();

const cases = [
  {
    locale: "en-US",
    scheme: "light",
    query: "time zone",
    title: "Time zone",
    goto: "Go to Time zone",
    page: /#\/settings\/time-zone$/,
    heading: "Help Center",
  },
  {
    locale: "es-MX",
    scheme: "dark",
    query: "zona horaria",
    title: "Zona horaria",
    goto: "Ir a Zona horaria",
    page: /#\/settings\/time-zone$/,
    heading: "Centro de ayuda",
  },
] as const;

describe("the help centre", { timeout: 120_000 }, () => {
  it.each(cases)("opens on F1, searches, sends to a page and back ($locale, $scheme)", async (c) => {
    const context = await suite.newContext({ locale: c.locale, colorScheme: c.scheme });
    await storeTokenOnFirstLoad(context, token());
    const page = await context.newPage();
    await page.goto(suite.pageUrl("#/"));
    await page.getByRole("heading", { level: 1 }).first().waitFor();

    await page.keyboard.press("F1");
    await page.getByRole("heading", { level: 1, name: c.heading }).waitFor();
    await expectAccessible(page);

    await page.getByRole("searchbox").fill(c.query);
    const result = page.locator('a[href*="article=time-zone"]');
    await result.waitFor();
    expect(await result.locator("mark").count()).toBeGreaterThan(0);
    await expectAccessible(page);

    await result.click();
    await page.getByRole("heading", { level: 1, name: c.title }).waitFor();
    await expectAccessible(page);
    await page.getByRole("button", { name: c.goto }).click();
    await page.waitForURL(c.page);

    await page.goBack();
    await page.getByRole("heading", { level: 1, name: c.title }).waitFor();
    await page
      .getByRole("button", { name: /^(Back|Atrás|Regresar)$/ })
      .first()
      .click();
    await page.getByRole("heading", { level: 1, name: c.heading }).waitFor();
    expect(await page.getByRole("searchbox").inputValue()).toBe(c.query);
  });

  it("keeps every letter of a query typed fast, and shows the results of the whole query", async () => {
    const context = await suite.newContext({ locale: "en-US" });
    await storeTokenOnFirstLoad(context, token());
    const page = await context.newPage();
    await page.goto(suite.pageUrl("#/help"));
    await page.getByRole("heading", { level: 1, name: "Help Center" }).waitFor();
    const field = page.getByRole("searchbox");
    // Long enough that several address updates are still on their way while the next keys arrive; only
    // the whole query narrows the results to the one article.
    const query = "palette open from any other program";
    await field.pressSequentially(query);
    expect(await field.inputValue()).toBe(query);
    await page.waitForURL((url) => url.hash.endsWith(`?q=${query.replaceAll(" ", "+")}`));
    await page.getByRole("status").filter({ hasText: "1 article found" }).waitFor();
    expect(await page.locator('a[href*="article="]').getAttribute("href")).toContain(
      "article=command-palette",
    );
    expect(await field.inputValue()).toBe(query);
  });
});

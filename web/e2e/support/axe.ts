import axe from "axe-core";
import type { Page } from "playwright-core";

export interface AxeViolation {
  /** The theme the page was in when axe found it. */
  theme: "light" | "dark";
  id: string;
  impact: string | null;
  help: string;
  targets: string[];
  detail: string[];
}

type Theme = AxeViolation["theme"];

/** Puts the page in a theme as the app's own theme switch does, with transitions held so colours are final. */
async function showTheme(page: Page, theme: Theme): Promise<void> {
  await page.evaluate((dark) => {
    const root = document.documentElement;
    root.classList.toggle("dark", dark);
    root.dataset.theme = dark ? "dark" : "light";
  }, theme === "dark");
  // Two frames: the new colours are computed and painted before axe reads them.
  await page.evaluate(
    () => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))),
  );
}

async function violationsShown(page: Page, theme: Theme): Promise<AxeViolation[]> {
  const found = await page.evaluate(async () => {
    const runner = (window as unknown as { axe: typeof import("axe-core") }).axe;
    // The kit's off-screen announcer keeps, for a while, announcements naming toasts and dialogs that are
    // already gone; what the user sees is the rest of the page.
    const result = await runner.run(
      { exclude: [["[data-live-announcer]"]] },
      { resultTypes: ["violations"] },
    );
    return result.violations
      .filter((v) => v.impact === "serious" || v.impact === "critical")
      .map((v) => ({
        id: v.id,
        impact: v.impact ?? null,
        help: v.help,
        targets: v.nodes.map((n) => n.target.join(" ")),
        detail: v.nodes.map((n) => n.any.map((a) => a.message).join("; ")),
      }));
  });
  return found.map((v) => ({ theme, ...v }));
}

/**
 * Runs axe-core inside the page in the light and the dark theme and returns the serious and critical
 * violations of both; the page is left in the theme it was in.
 */
export async function seriousAxeViolations(page: Page): Promise<AxeViolation[]> {
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(axe.source);
  const shown: Theme = await page.evaluate(() =>
    document.documentElement.dataset.theme === "dark" ? "dark" : "light",
  );
  const other: Theme = shown === "dark" ? "light" : "dark";
  // Colour transitions would let axe read a colour half-way; they are held for the check.
  const hold = await page.addStyleTag({ content: "*, *::before, *::after { transition: none !important; }" });
  try {
    const first = await violationsShown(page, shown);
    await showTheme(page, other);
    const second = await violationsShown(page, other);
    return [...first, ...second];
  } finally {
    await showTheme(page, shown);
    await hold.evaluate((style) => (style as Element).remove());
  }
}

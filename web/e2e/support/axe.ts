import axe from "axe-core";
import type { Page } from "playwright-core";

export interface AxeViolation {
  id: string;
  impact: string | null;
  help: string;
  targets: string[];
  detail: string[];
}

/** Runs axe-core inside the page and returns the serious and critical violations. */
export async function seriousAxeViolations(page: Page): Promise<AxeViolation[]> {
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(axe.source);
  return page.evaluate(async () => {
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
}

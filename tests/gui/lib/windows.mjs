// @ts-check
// The host's windows as one WebDriver session sees them: every browsing context it knows, by the label
// the page-side bridge reports, and commands run in one of them.
import { invokeInPage } from "../page_scripts.ts";
import { waitFor } from "./proc.mjs";
import { WebDriverError } from "./webdriver.mjs";

/** @typedef {import("./webdriver.mjs").Session} Session */

/**
 * Runs `facts` (a function body returning an object with `label`) in every window until `until` holds
 * for the result keyed by label; each entry carries its window `handle` too.
 * @template {{ label: string | null }} F
 * @param {Session} session @param {string} facts
 * @param {(byLabel: Record<string, F & { handle: string }>) => boolean} until @param {string} what
 * @returns {Promise<Record<string, F & { handle: string }>>}
 */
export function windowsByLabel(session, facts, until, what) {
  /** @type {Record<string, F & { handle: string }>} */
  let seen = {};
  return waitFor(
    async () => {
      const handles = /** @type {string[]} */ (await session.command("GET", "/window/handles"));
      /** @type {Record<string, F & { handle: string }>} */
      const byLabel = {};
      seen = byLabel;
      for (const handle of handles) {
        try {
          await session.command("POST", "/window", { handle });
          const found = /** @type {F} */ (await session.executeSync(facts));
          if (found.label) byLabel[found.label] = { ...found, handle };
        } catch (error) {
          // A window that closed, or a page still loading, is looked at again on the next round.
          if (!(error instanceof WebDriverError)) throw error;
        }
      }
      return until(byLabel) ? byLabel : undefined;
    },
    what,
    45_000,
  ).catch((error) => {
    throw new Error(`${String(error)}; the windows last seen: ${JSON.stringify(seen)}`);
  });
}

/**
 * Calls a command through the bridge of the window `handle` and reports how it settled.
 * @param {Session} session @param {string} handle @param {string} command @param {unknown} [payload]
 */
export async function invokeInWindow(session, handle, command, payload = {}) {
  await session.command("POST", "/window", { handle });
  return session.executeAsync(invokeInPage, [command, payload, false]);
}

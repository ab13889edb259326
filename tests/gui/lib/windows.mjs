// @ts-check
// The host's windows as one WebDriver session sees them: every browsing context it knows, by the label
// the page-side bridge reports, and commands run in one of them.
import { invokeInPage } from "../page_scripts.ts";
import { waitFor } from "./proc.mjs";
import { WebDriverError } from "./webdriver.mjs";

/** @typedef {import("./webdriver.mjs").Session} Session */

/** The agenda pop-up's event rows (each a button whose last part is the title). */
export const agendaRowSelector = 'main[data-surface="agenda"] ul li button';

/** What a window's page shows: its label, route, a widget's layout and the agenda's rows. */
const windowFacts = `
  const route = document.querySelector("[data-route]");
  const layout = document.querySelector("[data-layout]");
  return {
    label: window.__FW_IPC__ ? window.__FW_IPC__.windowLabel : null,
    path: window.location.hash.slice(1) || "/",
    route: route ? route.getAttribute("data-route") : null,
    layout: layout ? layout.getAttribute("data-layout") : null,
    agendaRows: [...document.querySelectorAll(${JSON.stringify(agendaRowSelector)})].map(
      (row) => row.lastElementChild.textContent,
    ),
  };
`;

/**
 * @typedef {object} WindowFacts
 * @property {string} label
 * @property {string} handle the window's WebDriver handle
 * @property {string} path the route's path from the address fragment
 * @property {string | null} route the shell's route marker
 * @property {string | null} layout a widget's layout
 * @property {string[]} agendaRows the titles of the agenda's rows
 */

/**
 * Looks at every window until `until` holds for what they show, keyed by label.
 * @param {Session} session
 * @param {(byLabel: Record<string, WindowFacts>) => boolean} until @param {string} what
 * @returns {Promise<Record<string, WindowFacts>>}
 */
export function windowsByLabel(session, until, what) {
  /** @type {Record<string, WindowFacts>} */
  let seen = {};
  return waitFor(
    async () => {
      const handles = /** @type {string[]} */ (await session.command("GET", "/window/handles"));
      /** @type {Record<string, WindowFacts>} */
      const byLabel = {};
      seen = byLabel;
      for (const handle of handles) {
        try {
          await session.command("POST", "/window", { handle });
          const found = /** @type {WindowFacts} */ (await session.executeSync(windowFacts));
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

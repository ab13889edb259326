// Scripts run in a page over WebDriver; each is a function body (the async ones end through their last argument).
import type { Session } from "./lib/webdriver.mjs";

/** Resolves once a fresh setInterval has ticked twice: the page's timers run. */
export const waitForTimerTicks = `
  const done = arguments[arguments.length - 1];
  let ticks = 0;
  const id = setInterval(() => { ticks += 1; if (ticks === 2) { clearInterval(id); done(ticks); } }, 50);
`;

/**
 * Calls a command through the page-side bridge and reports how the promise settled, so a rejection
 * arrives as data instead of a script error. Arguments: command, payload, and whether the payload is
 * a list of byte values to send as raw bytes.
 */
export const invokeInPage = `
  const [command, payload, asBytes, done] = arguments;
  const body = asBytes ? new Uint8Array(payload) : payload;
  window.__FW_IPC__.invoke(command, body).then(
    (value) => done({ resolved: value === undefined ? null : value }),
    (error) => done({ rejected: typeof error === "string" ? error : "not a string: " + String(error) }),
  );
`;

/** Starts recording an event's payloads in window.__heard[event]; ends once the listener is in place. */
export const recordEvent = `
  const [event, done] = arguments;
  window.__heard = window.__heard || {};
  window.__heard[event] = [];
  window.__FW_IPC__.listen(event, (e) => window.__heard[event].push(e.payload)).then(() => done(true), done);
`;

/** The payloads that `recordEvent` recorded for an event so far. */
export const heard = (session: Session, event: string) =>
  session.executeSync("return window.__heard[arguments[0]];", [event]) as Promise<unknown[]>;

/** One event drawn in the calendars page's grid. */
export interface GridEvent {
  title: string;
  draggable: boolean;
}

/** The events the calendars page's grid draws, read inside the shadow root it draws in (none before it). */
export const gridEvents = `
  const grid = document.querySelector("[data-calendar-grid]")?.shadowRoot;
  return [...(grid ? grid.querySelectorAll(".fc-event") : [])].map((e) => ({
    title: e.textContent || "",
    draggable: e.classList.contains("fc-event-draggable"),
  }));
`;

/** Changes the stored preferences of the main window; the reload that follows reads them. */
export const storePreferences = `
  const [changes] = arguments;
  const root = JSON.parse(localStorage.getItem("persist:root") || "{}");
  const preferences = JSON.parse(root.preferences || '{"calendarView":"week","theme":"system"}');
  root.preferences = JSON.stringify({ ...preferences, ...changes });
  if (!root._persist) root._persist = JSON.stringify({ version: 2, rehydrated: true });
  localStorage.setItem("persist:root", JSON.stringify(root));
  return true;
`;

/**
 * Changes the stored preferences and reloads in the same turn, so a busy page cannot write its own copy
 * over them first.
 */
export const storePreferencesAndReload = storePreferences.replace(
  "return true;",
  "location.reload();\n  return true;",
);

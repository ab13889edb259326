// @ts-check
// The project's stand-in of the service, started through the stand-in's own launcher on a free loopback
// port (the host reaches it through the service proxy).
import { demoAccount, launchStandin } from "../../../standin/src/launcher.ts";

export { demoAccount };

/** @typedef {import("../../../standin/src/launcher.ts").RunningStandin} RunningStandin */

/**
 * @param {import("../../../standin/src/launcher.ts").LaunchOptions} [options]
 * @returns {Promise<RunningStandin>} the stand-in on a free port
 */
export function startStandin(options = {}) {
  return launchStandin(options);
}

/**
 * How a reminder test seeds the demo: in a zone where it is now about three at night, so that the demo's own
 * meetings (all in working hours there) are hours away. Otherwise, around one of them, its reminder rings
 * beside the test's own, and its banner or notification can come first.
 * @returns {{ timeZone: string }}
 */
export function nightSeed() {
  const east = (27 - new Date().getUTCHours()) % 24;
  const hours = east > 14 ? east - 24 : east;
  // "Etc/GMT-N" is N hours east of UTC.
  return { timeZone: hours === 0 ? "Etc/UTC" : `Etc/GMT${hours > 0 ? "-" : "+"}${Math.abs(hours)}` };
}

/**
 * A half-hour event at `start` on the first of the user's own calendar accounts (neither this computer's nor
 * a subscribed feed), with a reminder a minute before: what every reminder test waits for.
 * @param {RunningStandin} standin
 * @param {string} token
 * @param {{ title: string, start: number, extra?: Record<string, unknown> }} event
 * @returns {Promise<{ id: number, meeting_url: string }>} the created event (its meeting address when `extra` asks for one)
 */
export async function createRemindedEvent(standin, token, { title, start, extra = {} }) {
  const auth = { Authorization: `Bearer ${token}` };
  const accounts = await standin.fetchJson("/api/v1/me/calendar-accounts", { headers: auth });
  const account = /** @type {{ data: { id: number, provider: string }[] }} */ (accounts.body).data.find(
    (a) => a.provider !== "device" && a.provider !== "ics",
  );
  if (!account) throw new Error("the user has no calendar account of their own");
  const created = await standin.fetchJson("/api/v1/me/events", {
    method: "POST",
    headers: auth,
    body: JSON.stringify({
      calendar_account_id: account.id,
      title,
      all_day: false,
      starts_at: new Date(start).toISOString(),
      ends_at: new Date(start + 30 * 60_000).toISOString(),
      timezone: "UTC",
      reminder_minutes: [1],
      ...extra,
    }),
  });
  if (created.status !== 201) throw new Error(`creating "${title}" answered ${created.status}`);
  return /** @type {{ data: { id: number, meeting_url: string } }} */ (created.body).data;
}

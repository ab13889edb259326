// The calendar area's start door: what the calendars page asks for first, sent by the start's own
// script before the client, the store and the grid exist. Imports nothing of the service client.
import type { EarlyRequests } from "@/core/session/earlySession";
import type { StoredCalendarChoices } from "@/core/store/storedRecord";
import { activeTimeZone, setTimeZoneOverride, zoneNow } from "@/core/time/zone";
import { apiPeriod, firstGridRange } from "@/calendar/grid/gridRange";

function connectedAccounts(body: unknown): number | undefined {
  if (typeof body !== "object" || body === null || !("data" in body)) return undefined;
  const { data } = body;
  if (typeof data !== "object" || data === null || !("connected_accounts" in data)) return undefined;
  return typeof data.connected_accounts === "number" ? data.connected_accounts : undefined;
}

/**
 * The page's two first requests, the account count and, when accounts are connected, the events of the
 * period the grid opens on, with the zone and view the store starts with. The page's own requests take
 * the answers over; a period that turns out different is asked for by the page itself.
 */
export function sendFirstCalendarRequests(early: EarlyRequests, stored: StoredCalendarChoices): void {
  // The frame applies the same stored zone before anything draws.
  setTimeZoneOverride(stored.timeZone);
  early
    .read("me/insights", { tz: activeTimeZone() })
    .then(async (answer) => {
      // A failed count is the page's to handle; a user without accounts is never asked for events.
      if (!answer.ok || !connectedAccounts(await answer.json())) return;
      early.send("me/events", apiPeriod(firstGridRange(stored.view, zoneNow())));
    })
    .catch(() => {});
}

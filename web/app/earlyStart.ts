// The start's own small script, run before the rest of the bundle is compiled and evaluated (the page loads
// it first, and the entry imports it first), so the token read and the first requests leave before the
// store, the translations and the pages are set up.
import { sendFirstCalendarRequests } from "@/calendar/start";
import { routePaths } from "@/core/shell/routes";
import { startEarlySession } from "@/core/session/earlySession";
import { storageKey, storedCalendarChoices } from "@/core/store/storedRecord";
import { currentSurface } from "./currentSurface";
import { preloadGridModule } from "./gridPreload";

/** The main window's route at load, from the URL fragment the router reads. */
const startRoute = () => window.location.hash.replace(/^#/, "").split("?")[0] || "/";

function readStored(): string | null {
  try {
    return localStorage.getItem(storageKey);
  } catch {
    return null;
  }
}

const opensOnCalendars = currentSurface.kind === "main" && startRoute() === routePaths.Calendars;
if (opensOnCalendars) preloadGridModule();

export const earlyTokenRead = startEarlySession(undefined, (early) => {
  if (opensOnCalendars) sendFirstCalendarRequests(early, storedCalendarChoices(readStored()));
});

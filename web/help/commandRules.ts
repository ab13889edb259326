import { nextFullHourOn, type EventFormState } from "@/calendar";
import { routePaths, type AppCommand } from "@/core/shell";
import { toApiTime } from "@/core/time";

// What the command centre does with each command, apart from its components.

/** The host's event of the system-wide shortcut. */
export const quickOpenEvent = "quick-open-palette";

export const commandRoutes: Partial<Record<AppCommand, string>> = {
  "go.accounts": routePaths.Accounts,
  "go.booking": routePaths.Booking,
  "go.calendars": routePaths.Calendars,
  "go.home": routePaths.Home,
  "go.settings": routePaths.Settings,
  "help.open": routePaths.Help,
};

export type OpenDialog = "palette" | "shortcuts" | "availability" | null;

export const dialogOf: Partial<Record<AppCommand, OpenDialog>> = {
  "palette.open": "palette",
  "shortcuts.open": "shortcuts",
  "availability.copy": "availability",
};

/** Where "event.new" opens the form outside the calendars page: the next full hour on the display clock. */
export function newEventState(now: Date): EventFormState {
  return { start: toApiTime(nextFullHourOn(now, now)) };
}

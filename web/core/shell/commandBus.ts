import { useEffect, useRef } from "react";
import type { CalendarView } from "@/core/store/preferencesSlice";

// Menus, shortcuts, the palette, tool links and pages all send command ids here, so each action has one
// implementation: whoever is mounted and knows the id handles it.

export const appCommandEvent = "tembrio:command";

export type AppCommand =
  | "go.home"
  | "go.calendars"
  | "go.booking"
  | "go.settings"
  | "go.accounts"
  | "help.open"
  | "palette.open"
  | "shortcuts.open"
  | "availability.copy"
  | "event.new"
  | "sync.now"
  | "theme.toggle"
  | "calendar.today"
  | "calendar.prev"
  | "calendar.next"
  | `calendar.view.${CalendarView}`;

const fixedCommands: ReadonlySet<string> = new Set<AppCommand>([
  "go.home",
  "go.calendars",
  "go.booking",
  "go.settings",
  "go.accounts",
  "help.open",
  "palette.open",
  "shortcuts.open",
  "availability.copy",
  "event.new",
  "sync.now",
  "theme.toggle",
  "calendar.today",
  "calendar.prev",
  "calendar.next",
  "calendar.view.day",
  "calendar.view.week",
  "calendar.view.month",
  "calendar.view.year",
  "calendar.view.agenda",
]);

/** For ids that arrive from outside (tool links): only known ids reach the bus. */
export function isAppCommand(value: unknown): value is AppCommand {
  return typeof value === "string" && fixedCommands.has(value);
}

/** Runs every current subscriber before returning. */
export function dispatchAppCommand(id: AppCommand): void {
  window.dispatchEvent(new CustomEvent<AppCommand>(appCommandEvent, { detail: id }));
}

/** Subscribes while mounted; the handler of the latest render is the one called. */
export function useAppCommand(handler: (id: AppCommand) => void): void {
  const latest = useRef(handler);
  useEffect(() => {
    latest.current = handler;
  });
  useEffect(() => {
    const listener = (event: Event) => {
      const id = (event as CustomEvent<unknown>).detail;
      if (isAppCommand(id)) latest.current(id);
    };
    window.addEventListener(appCommandEvent, listener);
    return () => window.removeEventListener(appCommandEvent, listener);
  }, []);
}

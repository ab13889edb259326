import type { ComponentType } from "react";
import { CalendarAnimatedIcon, CalendarCheckIcon, HomeAnimatedIcon, SettingsAnimatedIcon } from "@/core/ui";
import { routePaths } from "./routes";

export interface NavigationTab {
  labelKey: "tabs.home" | "tabs.calendars" | "tabs.booking" | "tabs.settings";
  to: string;
  Icon: ComponentType<{ className?: string }>;
}

export const navigationTabs: readonly NavigationTab[] = [
  { labelKey: "tabs.home", to: routePaths.Home, Icon: HomeAnimatedIcon },
  { labelKey: "tabs.calendars", to: routePaths.Calendars, Icon: CalendarAnimatedIcon },
  { labelKey: "tabs.booking", to: routePaths.Booking, Icon: CalendarCheckIcon },
  { labelKey: "tabs.settings", to: routePaths.Settings, Icon: SettingsAnimatedIcon },
];

/** The home tab is active on "/" only; the others also on their sub-paths. */
export function isTabActive(to: string, pathname: string): boolean {
  if (to === "/") return pathname === "/";
  return pathname === to || pathname.startsWith(`${to}/`);
}

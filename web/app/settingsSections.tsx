import { CalendarBlocksEntry } from "@/blocks/ui";
import type { SettingsSections } from "@/settings";
import { SettingsPage } from "@/settings/ui";
import { WidgetsSettings } from "@/surfaces/ui";

/** The settings page's sections that other areas fill. An area that lands puts its section in here. */
export const settingsSections: SettingsSections = {
  calendarBlocks: CalendarBlocksEntry,
  widgets: WidgetsSettings,
};

/** The settings page with its sections, as the route table shows it. */
export function SettingsRoute() {
  return <SettingsPage sections={settingsSections} />;
}

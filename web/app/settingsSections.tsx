import { suppressBiometricAutoSignIn } from "@/accounts";
import { BiometricSettingsSection } from "@/accounts/ui";
import { CalendarBlocksEntry } from "@/blocks/ui";
import type { SettingsSections } from "@/settings";
import { SettingsPage } from "@/settings/ui";
import { DesktopAlertsSettings, WidgetsSettings } from "@/surfaces/ui";

/** The settings page's sections that other areas fill. An area that lands puts its section in here. */
export const settingsSections: SettingsSections = {
  calendarBlocks: CalendarBlocksEntry,
  desktopAlerts: DesktopAlertsSettings,
  widgets: WidgetsSettings,
  biometric: BiometricSettingsSection,
  useBeforeSignOut: () => suppressBiometricAutoSignIn,
};

/** The settings page with its sections, as the route table shows it. */
export function SettingsRoute() {
  return <SettingsPage sections={settingsSections} />;
}

import type { ComponentType } from "react";

/**
 * The settings page's sections that other areas fill. The assembly hands them in (app/), so the page
 * imports none of those areas; a section left out shows nothing.
 */
export interface SettingsSections {
  /** Calendar blocking's entry: its heading and a card button that opens the rule list. */
  calendarBlocks?: ComponentType;
  /** The desktop alerts section (tray countdown, reminders, reading aloud, music, wallpaper, clipboard). */
  desktopAlerts?: ComponentType;
  /** The widgets section: showing them and each widget's mode, layout, theme and colour. */
  widgets?: ComponentType;
  /** Biometric sign-in's security section; shown only where the computer offers it. */
  biometric?: ComponentType;
  /** Runs first when the user signs out here; biometric sign-in stops its automatic sign-in in it. */
  useBeforeSignOut?: () => () => void;
}

// The places on the settings page where other areas put their own sections. Each renders nothing until
// its area is built; filling one is one import and one element here, and the page stays as it is.

import { CalendarBlocksEntry } from "@/blocks";
import { DesktopAlertsSettings, WidgetsSettings } from "@/surfaces";

/** Calendar blocking's entry: its heading and a card button that opens the rule list. */
export function CalendarBlocksSlot() {
  return <CalendarBlocksEntry />;
}

/** The desktop alerts section (tray countdown, reminders, reading aloud, music, wallpaper, clipboard). */
export function DesktopAlertsSlot() {
  return <DesktopAlertsSettings />;
}

/** The widgets section: showing them and each widget's mode, layout, theme and colour. */
export function WidgetsSlot() {
  return <WidgetsSettings />;
}

/** Biometric sign-in's security section; shown only where the computer offers it. */
export function BiometricSlot() {
  return null;
}

/** Runs first when the user signs out here; biometric sign-in stops its automatic sign-in in it. */
export function useBeforeSignOut(): () => void {
  return noop;
}

function noop(): void {}

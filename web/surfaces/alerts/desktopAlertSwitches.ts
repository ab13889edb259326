// How each desktop-alert switch shows: its stored value, unless the computer lacks what it needs, and the
// reason it cannot be changed now. Stored values never change here.
import { desktopAlertKeys, type DesktopAlertKey, type DesktopAlerts } from "@/core/store";

export interface AlertPlatform {
  speechSupported: boolean;
  wallpaperSupported: boolean;
  userAgent: string;
}

export interface AlertSwitch {
  key: DesktopAlertKey;
  shownOn: boolean;
  /** The translation key of the text shown instead of the description; the switch is then disabled. */
  reason: string | null;
}

export const pausesMusicHere = (userAgent: string): boolean => /Mac|Windows/.test(userAgent);

function reasonFor(key: DesktopAlertKey, stored: DesktopAlerts, platform: AlertPlatform): string | null {
  switch (key) {
    case "speech":
      if (!platform.speechSupported) return "alerts.desktop.speechUnsupported";
      if (!stored.reminders) return "alerts.desktop.needsReminders";
      return null;
    case "pauseMusic":
      if (!pausesMusicHere(platform.userAgent)) return "alerts.desktop.pauseMusicUnsupported";
      if (!stored.speech) return "alerts.desktop.needsSpeech";
      return null;
    case "wallpaper":
      return platform.wallpaperSupported ? null : "alerts.desktop.wallpaper.unsupported";
    default:
      return null;
  }
}

function platformAllows(key: DesktopAlertKey, platform: AlertPlatform): boolean {
  if (key === "speech") return platform.speechSupported;
  if (key === "pauseMusic") return pausesMusicHere(platform.userAgent);
  if (key === "wallpaper") return platform.wallpaperSupported;
  return true;
}

/** Every switch in the order the section shows them. */
export function desktopAlertSwitches(stored: DesktopAlerts, platform: AlertPlatform): AlertSwitch[] {
  return desktopAlertKeys.map((key) => ({
    key,
    shownOn: stored[key] && platformAllows(key, platform),
    reason: reasonFor(key, stored, platform),
  }));
}

// The window's translation instance for the calendar's tests: only the app's own catalogue, so a text the
// catalogue lacks shows up as its key and fails the test.

import { i18n, type UiLanguage } from "@/core/i18n";

/** Switches the window's translation instance. */
export async function setTestLanguage(language: UiLanguage): Promise<void> {
  await i18n.changeLanguage(language);
}

export const t = (key: string, options?: Record<string, unknown>): string => i18n.t(key, options);

/** Runs the enclosing tests with the platform's local zone set to `zone`. */
export function setSystemZone(zone: string): void {
  process.env.TZ = zone;
}

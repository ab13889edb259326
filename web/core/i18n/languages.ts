export const uiLanguages = ["en-US", "es-MX"] as const;
export type UiLanguage = (typeof uiLanguages)[number];

export const fallbackLanguage: UiLanguage = "es-MX";
export const translationNamespace = "quorvelapp";

/** "en-US" for any English locale, "es-MX" for every other one, Spanish or not. */
export function languageForLocale(locale: string): UiLanguage {
  return locale.startsWith("en") ? "en-US" : "es-MX";
}

/** The start language, from the locale the system's date formatter reports. */
export function detectLanguage(): UiLanguage {
  return languageForLocale(new Intl.DateTimeFormat().resolvedOptions().locale);
}

/** The name of the system's biometric sign-in; the host only offers it on Windows and macOS. */
export function biometricMethodName(userAgent: string = navigator.userAgent): string {
  return userAgent.includes("Mac") ? "Touch ID" : "Windows Hello";
}

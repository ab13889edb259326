import { createI18n } from "./createI18n";

/** This window's translation instance, started in the system's language. */
export const i18n = createI18n();

/** The language sent to the service; "es-MX" until one is set. */
export function currentLanguage(): string {
  return i18n.language || "es-MX";
}

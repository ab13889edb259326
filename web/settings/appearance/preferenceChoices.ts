import type { UiLanguage } from "@/core/i18n";

export const languageChoices: readonly { key: "system" | "es" | "en"; value: UiLanguage | null }[] = [
  { key: "system", value: null },
  { key: "es", value: "es-MX" },
  { key: "en", value: "en-US" },
];

export type LanguageKey = (typeof languageChoices)[number]["key"];

/** The choice whose value is the stored language; "system" when none is. */
export function languageKeyOf(language: UiLanguage | null): LanguageKey {
  return languageChoices.find((c) => c.value === language)?.key ?? "system";
}

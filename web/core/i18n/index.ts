export { i18n, currentLanguage } from "./i18n";
export { createI18n } from "./createI18n";
export type { I18nOptions } from "./createI18n";
export {
  biometricMethodName,
  detectLanguage,
  fallbackLanguage,
  languageForLocale,
  translationNamespace,
  uiLanguages,
} from "./languages";
export type { UiLanguage } from "./languages";
export { assembleCatalogues, catalogues } from "./catalogue";
export type { Catalogue, CatalogueNode } from "./catalogue";
export { useLocaleSync, wantedLanguage } from "./useLocaleSync";
export type { SaveLocaleTrigger } from "./useLocaleSync";
export { localeApi, useSaveLocaleMutation } from "./endpoints";

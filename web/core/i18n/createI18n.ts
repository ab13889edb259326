import { createInstance, type i18n as I18n } from "i18next";
import { initReactI18next } from "react-i18next";
import { appConfig } from "@/core/config";
import { catalogues } from "./catalogue";
import {
  biometricMethodName,
  detectLanguage,
  fallbackLanguage,
  translationNamespace,
  uiLanguages,
  type UiLanguage,
} from "./languages";

export interface I18nOptions {
  language?: UiLanguage;
  userAgent?: string;
}

/** Builds a window's translation instance, ready synchronously so the first render has its texts. */
export function createI18n(options: I18nOptions = {}): I18n {
  const instance = createInstance();
  instance.use(initReactI18next);
  void instance.init({
    resources: Object.fromEntries(
      uiLanguages.map((lang) => [lang, { [translationNamespace]: catalogues[lang] }]),
    ),
    lng: options.language ?? detectLanguage(),
    fallbackLng: fallbackLanguage,
    supportedLngs: [...uiLanguages],
    load: "currentOnly",
    ns: [translationNamespace],
    defaultNS: translationNamespace,
    initAsync: false,
    // The view layer renders texts as plain text, so escaping here would only show entities.
    interpolation: {
      escapeValue: false,
      defaultVariables: {
        app: appConfig.appName,
        biometric: biometricMethodName(options.userAgent),
      },
    },
    returnNull: false,
  });
  return instance;
}

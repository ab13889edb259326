import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useAppSelector } from "@/core/store/hooks";
import { selectIsAuthenticated } from "@/core/store/authSlice";
import { selectLanguage } from "@/core/store/preferencesSlice";
import { detectLanguage, type UiLanguage } from "./languages";

/**
 * Reports the interface language to the service. The service reads the language from the request's
 * Accept-Language header, so the trigger takes no argument. Pass the `saveLocale` mutation's trigger
 * (`useSaveLocaleMutation()[0]`); anything returning a promise-like works.
 */
export type SaveLocaleTrigger = () => PromiseLike<unknown>;

export function wantedLanguage(preference: UiLanguage | null | undefined): UiLanguage {
  return preference ?? detectLanguage();
}

/**
 * Mounted once by the main window: switches the language to the preference (or the system's) and, once
 * switched while signed in, tells the service. A failed report is ignored; the interface has changed.
 */
export function useLocaleSync(saveLocale: SaveLocaleTrigger): void {
  const { i18n } = useTranslation();
  const preference = useAppSelector(selectLanguage);
  const signedIn = useAppSelector(selectIsAuthenticated);
  const wanted = wantedLanguage(preference);
  // Only the language and the session decide a report, not the trigger's identity.
  const trigger = useRef(saveLocale);
  useEffect(() => {
    trigger.current = saveLocale;
  }, [saveLocale]);

  useEffect(() => {
    let current = true;
    void (async () => {
      try {
        // A change, even to the same language, re-renders every translated component.
        if (i18n.language !== wanted) await i18n.changeLanguage(wanted);
        if (current && signedIn) await trigger.current();
      } catch {
        // Nothing to tell the user: the texts already follow the new language.
      }
    })();
    return () => {
      current = false;
    };
  }, [wanted, signedIn, i18n]);
}

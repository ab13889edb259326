// The window's translation instance for the calendar's tests, plus the few texts of sections that other
// areas have not written yet (taken as given where they are quoted).

import { i18n, translationNamespace, uiLanguages, type UiLanguage } from "@/core/i18n";

const otherSections: Record<UiLanguage, Record<string, unknown>> = {
  "en-US": {
    notifications: {
      leadDays_one: "{{value}} day",
      leadDays_other: "{{value}} days",
      reminderOff: "No reminders",
      reminderOn: "We'll alert you {{minutes}} before",
      listSeparator: ", ",
      listLast: " and ",
    },
    settings: { cancel: "Cancel" },
  },
  "es-MX": {
    notifications: {
      leadDays_one: "{{value}} día",
      leadDays_other: "{{value}} días",
      reminderOff: "Sin recordatorios",
      reminderOn: "Te avisaremos {{minutes}} antes",
      listSeparator: ", ",
      listLast: " y ",
    },
    settings: { cancel: "Cancelar" },
  },
};

let bundlesAdded = false;

/** Switches the window's translation instance, with the texts above added where its catalogue has none. */
export async function setTestLanguage(language: UiLanguage): Promise<void> {
  if (!bundlesAdded) {
    for (const lang of uiLanguages) {
      i18n.addResourceBundle(lang, translationNamespace, otherSections[lang], true, false);
    }
    bundlesAdded = true;
  }
  await i18n.changeLanguage(language);
}

export const t = (key: string, options?: Record<string, unknown>): string => i18n.t(key, options);

/** Runs the enclosing tests with the platform's local zone set to `zone`. */
export function setSystemZone(zone: string): void {
  process.env.TZ = zone;
}

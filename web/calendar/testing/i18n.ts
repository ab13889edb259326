// A translation instance for the calendar's tests: the events section as shipped, plus the few texts of
// other sections these modules show.

import i18next from "i18next";
import { initReactI18next } from "react-i18next";
import enEvents from "../../core/i18n/locales/en-US/events.json";
import esEvents from "../../core/i18n/locales/es-MX/events.json";

const otherSections = {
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

export async function setTestLanguage(language: "en-US" | "es-MX"): Promise<void> {
  if (!i18next.isInitialized) {
    await i18next.use(initReactI18next).init({
      resources: {
        "en-US": { quorvelapp: { ...otherSections["en-US"], events: enEvents } },
        "es-MX": { quorvelapp: { ...otherSections["es-MX"], events: esEvents } },
      },
      ns: ["quorvelapp"],
      defaultNS: "quorvelapp",
      lng: language,
      fallbackLng: "es-MX",
      interpolation: { escapeValue: false },
    });
  }
  await i18next.changeLanguage(language);
}

export const t = (key: string, options?: Record<string, unknown>): string => i18next.t(key, options);

/** Runs the enclosing tests with the platform's local zone set to `zone`. */
export function setSystemZone(zone: string): void {
  process.env.TZ = zone;
}

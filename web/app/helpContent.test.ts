import { describe, expect, it } from "vitest";
import { createI18n } from "@/core/i18n/createI18n";
import { routePaths, signedInRouteKeys } from "@/core/shell";
import {
  articlePlainText,
  helpGotoRoutes,
  helpTopicsEn,
  helpTopicsEs,
  shortcutTable,
  type HelpTopic,
} from "@/help";

// The help articles' facts that are names the program uses: the pages their buttons open, the keys they
// mark, and the settings they name by the text the settings page shows.

const contents = { "en-US": helpTopicsEn, "es-MX": helpTopicsEs } as const;
const articles = (content: readonly HelpTopic[]) => content.flatMap((topic) => topic.articles);

/** Article id → the translation keys of the settings it names. */
const namedSettings: Record<string, string[]> = {
  reminders: ["notifications.title", "notifications.reminder"],
  briefing: ["notifications.briefingPush", "notifications.eveningPush", "notifications.briefingEmail"],
  "change-notices": ["notifications.changePush", "notifications.title"],
  "desktop-alerts": ["notifications.travelPush"],
  "home-assistant": ["notifications.title"],
  "ics-feed": ["notifications.feedTitle", "notifications.feedGet"],
  "time-zone": ["timeZone.title", "timeZone.useDevice"],
  widgets: ["widgets.title", "widgets.enabled.title"],
  "sign-in": ["settings.linkedAccounts"],
  "delete-account": ["settings.delete"],
  "busy-blocks": ["calendarBlocks.title", "calendarBlocks.new"],
  "notifications-permission": ["notifications.reminder"],
};

const settingsSources = import.meta.glob(
  ["/settings/**/*.{ts,tsx}", "/blocks/*.tsx", "/surfaces/widgets/**/*.tsx", "!**/*.test.*"],
  { query: "?raw", import: "default", eager: true },
) as Record<string, string>;

describe("the help articles' facts", () => {
  it("send every goto button to a route of the signed-in window", () => {
    const routes = new Set([routePaths.Home, ...signedInRouteKeys.map((key) => routePaths[key])]);
    for (const [target, route] of Object.entries(helpGotoRoutes)) expect(routes, target).toContain(route);
  });

  it("mark only keys of the shortcut table", () => {
    const keys = new Set(
      shortcutTable.flatMap((entry) => [...entry.mac, ...entry.other].flat(2)).concat("Mod"),
    );
    for (const content of Object.values(contents))
      for (const article of articles(content))
        for (const [, key] of `${article.title} ${article.summary} ${articlePlainText(article)}`.matchAll(
          /\[\[(.+?)\]\]/g,
        ))
          expect(keys, `${article.id}: ${key}`).toContain(key);
  });

  it.each(Object.entries(contents))(
    "name settings as the settings pages show them (%s)",
    (language, content) => {
      const { t } = createI18n({ language: language as keyof typeof contents });
      const code = Object.values(settingsSources).join("\n");
      for (const [id, keys] of Object.entries(namedSettings)) {
        const article = articles(content).find((a) => a.id === id)!;
        const prose = `${article.title} ${article.summary} ${articlePlainText(article)}`;
        for (const key of keys) {
          const shownBy = [`"${key}"`, `"${key.split(".").slice(1).join(".")}"`].some((k) =>
            code.includes(k),
          );
          expect(shownBy, `${key} is shown by a settings page`).toBe(true);
          expect(prose, `${id} names ${key}`).toContain(t(key));
        }
      }
    },
  );
});

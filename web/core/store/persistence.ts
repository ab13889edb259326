import { createMigrate, type MigrationManifest, type PersistedState, type Storage } from "redux-persist";
import { z } from "zod";
import { themePreferences, calendarViews } from "./preferencesSlice";
import { widgetAccents, widgetLayouts, widgetModes, widgetThemes } from "./widgets";
import { uiLanguages } from "@/core/i18n/languages";

export const persistKey = "root";
export const persistVersion = 2;
export const persistedSlices = ["preferences", "biometric"] as const;

/** The window's local storage behind the asynchronous interface the persistence library expects. */
export function asyncStorage(backing: () => globalThis.Storage = () => window.localStorage): Storage {
  return {
    getItem: (key: string) => new Promise((resolve) => resolve(backing().getItem(key))),
    setItem: (key: string, value: string) =>
      new Promise<void>((resolve) => resolve(backing().setItem(key, value))),
    removeItem: (key: string) => new Promise<void>((resolve) => resolve(backing().removeItem(key))),
  };
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

const migrations: MigrationManifest = {
  // Version 1 could store a day view that the calendars page no longer opens with.
  2: (persisted) => {
    const state: unknown = persisted;
    if (!isRecord(state) || !isRecord(state.preferences) || state.preferences.calendarView !== "day") {
      return persisted;
    }
    return {
      ...state,
      preferences: { ...state.preferences, calendarView: "week" },
    } as unknown as PersistedState;
  },
};

const widgetSchema = z.object({
  id: z.number().int().positive(),
  accent: z.enum(widgetAccents),
  layout: z.enum(widgetLayouts),
  mode: z.enum(widgetModes),
  theme: z.enum(widgetThemes),
});

const sliceSchemas = {
  preferences: z.object({
    calendarView: z.enum(calendarViews),
    theme: z.enum(themePreferences),
    desktopAlerts: z.record(z.string(), z.boolean()).optional(),
    language: z.enum(uiLanguages).nullable().optional(),
    timeZone: z.string().nullable().optional(),
    widgets: z.array(widgetSchema).optional(),
    widgetsEnabled: z.boolean().optional(),
  }),
  biometric: z.object({
    credentialId: z.number().int().nullable(),
    email: z.string().nullable(),
  }),
};

/**
 * Keeps only stored slices of the expected shape. A slice written by something else, or damaged, is left
 * out so that slice starts from its initial state; the start never fails on stored data.
 */
export function sanitizePersisted(state: unknown): PersistedState {
  if (!isRecord(state)) return undefined;
  const kept: Record<string, unknown> = {};
  if (isRecord(state._persist)) kept._persist = state._persist;
  for (const slice of persistedSlices) {
    const parsed = sliceSchemas[slice].safeParse(state[slice]);
    if (parsed.success) kept[slice] = parsed.data;
  }
  return kept as PersistedState;
}

const runMigrations = createMigrate(migrations, { debug: false });

export async function migratePersisted(
  state: PersistedState,
  currentVersion: number,
): Promise<PersistedState> {
  try {
    return sanitizePersisted(await runMigrations(state, currentVersion));
  } catch {
    return undefined;
  }
}

import { createMigrate, type MigrationManifest, type PersistedState, type Storage } from "redux-persist";
import { z } from "zod";
import {
  calendarViews,
  initialPreferences,
  themePreferences,
  type PreferencesState,
} from "./preferencesSlice";
import {
  defaultWidget,
  widgetAccents,
  widgetLayouts,
  widgetModes,
  widgetThemes,
  type Widget,
} from "./widgets";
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

// Each stored field is read on its own: one of an unexpected shape (a language this version does not know,
// a widget colour a newer version added) goes back to its default, and the fields beside it are kept.
const preferenceFields = {
  calendarView: z.enum(calendarViews),
  theme: z.enum(themePreferences),
  language: z.enum(uiLanguages).nullable(),
  timeZone: z.string().nullable(),
  widgetsEnabled: z.boolean(),
} satisfies Partial<Record<keyof PreferencesState, z.ZodType>>;

const widgetFields = {
  accent: z.enum(widgetAccents),
  layout: z.enum(widgetLayouts),
  mode: z.enum(widgetModes),
  theme: z.enum(widgetThemes),
} satisfies Record<keyof Omit<Widget, "id">, z.ZodType>;

function validFields<S extends Record<string, z.ZodType>>(record: Record<string, unknown>, fields: S) {
  const kept: Record<string, unknown> = {};
  for (const [name, schema] of Object.entries(fields)) {
    const parsed = schema.safeParse(record[name]);
    if (name in record && parsed.success) kept[name] = parsed.data;
  }
  return kept as Partial<{ [K in keyof S]: z.infer<S[K]> }>;
}

/** A widget without a usable id is dropped; a bad option of one takes the default option. */
function sanitizeWidgets(value: unknown): Widget[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value.flatMap((item: unknown) => {
    if (!isRecord(item)) return [];
    const id = z.number().int().positive().safeParse(item.id);
    return id.success ? [{ ...defaultWidget, ...validFields(item, widgetFields), id: id.data }] : [];
  });
}

function sanitizePreferences(value: unknown): PreferencesState | undefined {
  if (!isRecord(value)) return undefined;
  const kept: PreferencesState = { ...initialPreferences, ...validFields(value, preferenceFields) };
  if (isRecord(value.desktopAlerts)) {
    kept.desktopAlerts = Object.fromEntries(
      Object.entries(value.desktopAlerts).filter(([, on]) => typeof on === "boolean"),
    );
  }
  const widgets = sanitizeWidgets(value.widgets);
  if (widgets) kept.widgets = widgets;
  return kept;
}

const biometricSchema = z.object({
  credentialId: z.number().int().nullable(),
  email: z.string().nullable(),
});

const sliceSanitizers: Record<(typeof persistedSlices)[number], (value: unknown) => unknown> = {
  preferences: sanitizePreferences,
  biometric: (value) => {
    const parsed = biometricSchema.safeParse(value);
    return parsed.success ? parsed.data : undefined;
  },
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
    const sane = sliceSanitizers[slice](state[slice]);
    if (sane !== undefined) kept[slice] = sane;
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

import { createAction } from "@reduxjs/toolkit";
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
import { isRecord, readStoredRecord, type StoredSlices } from "./storedRecord";

export { persistKey, persistVersion, storageKey } from "./storedRecord";

/** Reads one stored slice as this version keeps it, or gives undefined so the slice starts afresh. */
export type SliceReader = (stored: unknown) => unknown;
/** The persisted slices by name, each with its reader: core's own and those the assembly registers. */
export type SliceReaders = Readonly<Record<string, SliceReader>>;

/**
 * This window's record written over what another window stored since: only the slice fields this window
 * changed itself are taken from its own record, so a window that started with an older copy (or heard of
 * another's change after it had staged its write) never puts back values it did not change.
 */
export function mergeRecord(
  mine: string,
  theirs: string | null,
  changed: ReadonlyMap<string, ReadonlySet<string>>,
) {
  const [mineSlices, theirSlices] = [readStoredRecord(mine), readStoredRecord(theirs)];
  if (!mineSlices || !theirSlices) return mine;
  const merged: Record<string, string> = {};
  for (const key of new Set([...Object.keys(mineSlices), ...Object.keys(theirSlices)])) {
    const [own, other] = [mineSlices[key], theirSlices[key]];
    let value: unknown = key === "_persist" || other === undefined ? own : other;
    if (key !== "_persist" && isRecord(own) && isRecord(other)) {
      const fields = { ...other };
      for (const field of changed.get(key) ?? []) {
        if (field in own) fields[field] = own[field];
        else delete fields[field];
      }
      value = fields;
    }
    if (value !== undefined) merged[key] = JSON.stringify(value);
  }
  return JSON.stringify(merged);
}

/** The window's local storage, shared with the program's other windows; see `mergeRecord`. */
export interface SharedStorage extends Storage {
  /** This window changed a field of a persisted slice; its next write carries it. */
  noteChanged(slice: string, field: string): void;
  /** The record as stored now: a storage event may already be older than that. */
  latest(key: string): string | null;
  /** The fields of each slice this window changed and has not written yet. */
  unwritten(): ReadonlyMap<string, ReadonlySet<string>>;
}

export function isSharedStorage(storage: Storage): storage is SharedStorage {
  return "noteChanged" in storage && "latest" in storage && "unwritten" in storage;
}

export function sharedStorage(backing: () => globalThis.Storage = () => window.localStorage): SharedStorage {
  const changed = new Map<string, Set<string>>();
  return {
    noteChanged: (slice, field) => {
      const fields = changed.get(slice) ?? new Set<string>();
      fields.add(field);
      changed.set(slice, fields);
    },
    latest: (key) => backing().getItem(key),
    unwritten: () => changed,
    getItem: (key: string) => new Promise((resolve) => resolve(backing().getItem(key))),
    setItem: (key: string, value: string) =>
      new Promise<void>((resolve) => {
        backing().setItem(key, mergeRecord(value, backing().getItem(key), changed));
        changed.clear();
        resolve();
      }),
    removeItem: (key: string) => new Promise<void>((resolve) => resolve(backing().removeItem(key))),
  };
}

/** Another window's stored slices, sanitised as a start reads them, for this window's state. */
export const persistedCopyArrived = createAction<StoredSlices>("persist/copyArrived");

/** The slices of a record another window stored, or undefined when nothing usable is in it. */
export function slicesOfStoredRecord(text: string | null, readers: SliceReaders): StoredSlices | undefined {
  const sane = sanitizePersisted(readStoredRecord(text), readers);
  if (!sane) return undefined;
  const slices: StoredSlices = { ...(sane as StoredSlices) };
  delete slices._persist;
  return Object.keys(slices).length > 0 ? slices : undefined;
}

/**
 * Another window's slices with the fields this window changed and has not written yet taken from its own
 * state, so hearing of that window's write never undoes a change this window is about to write.
 */
export function keepUnwritten(
  arrived: StoredSlices,
  own: Readonly<Record<string, unknown>>,
  unwritten: ReadonlyMap<string, ReadonlySet<string>>,
): StoredSlices {
  const slices: StoredSlices = { ...arrived };
  for (const [slice, fields] of unwritten) {
    const [theirs, mine] = [arrived[slice], own[slice]];
    if (!isRecord(theirs) || !isRecord(mine)) continue;
    const kept: Record<string, unknown> = { ...theirs };
    for (const field of fields) {
      if (field in mine) kept[field] = mine[field];
      else delete kept[field];
    }
    slices[slice] = kept;
  }
  return slices;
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

/** The slices core itself keeps in storage. */
export const corePersistedSlices: SliceReaders = { preferences: sanitizePreferences };

/**
 * Keeps only stored slices of the expected shape. A slice written by something else, or damaged, is left
 * out so that slice starts from its initial state; the start never fails on stored data.
 */
export function sanitizePersisted(state: unknown, readers: SliceReaders): PersistedState {
  if (!isRecord(state)) return undefined;
  const kept: Record<string, unknown> = {};
  if (isRecord(state._persist)) kept._persist = state._persist;
  for (const [slice, read] of Object.entries(readers)) {
    const sane = read(state[slice]);
    if (sane !== undefined) kept[slice] = sane;
  }
  return kept as PersistedState;
}

const runMigrations = createMigrate(migrations, { debug: false });

/** The persistence library's migration step: the versions' migrations, then each slice read on its own. */
export function migratePersisted(readers: SliceReaders) {
  return async (state: PersistedState, currentVersion: number): Promise<PersistedState> => {
    try {
      return sanitizePersisted(await runMigrations(state, currentVersion), readers);
    } catch {
      return undefined;
    }
  };
}

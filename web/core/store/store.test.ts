import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import { describe, expect, it, vi } from "vitest";
import { memoryStorage, recordingTokenStorage, sessionUser, startedStore } from "@/test/storeFixture";
import { api } from "@/core/api/api";
import type { SessionUser } from "@/core/session/types";
import {
  calendarViewChanged,
  desktopAlertToggled,
  makeStore,
  selectCalendarView,
  selectDesktopAlerts,
  selectIsAuthenticated,
  selectLanguage,
  selectUser,
  selectWidgets,
  sessionExpired,
  signedIn,
  signedOut,
  themeChanged,
  widgetAdded,
  widgetChanged,
  widgetRemoved,
  widgetsToggled,
  type StoreSlices,
} from ".";

const user = (id: number, name = "Ana"): SessionUser => sessionUser({ id, name });

// Stand-ins for the authentication endpoints, so the listener rules see real fulfilled actions.
const testApi = api.injectEndpoints({
  overrideExisting: true,
  endpoints: (build) => ({
    login: build.mutation<{ token: string; user: SessionUser }, void>({
      queryFn: () => ({ data: { token: "tok-login", user: user(1) } }),
    }),
    me: build.query<SessionUser, void>({ queryFn: () => ({ data: user(1, "Ana María") }) }),
  }),
});

// An area's slice, registered as the assembly registers the areas' own.
const noteSlice = createSlice({
  name: "note",
  initialState: { text: "" },
  reducers: { noted: (_state, action: PayloadAction<string>) => ({ text: action.payload }) },
});
const slices = {
  note: {
    reducer: noteSlice.reducer,
    read: (stored) => {
      const text = (stored as { text?: unknown } | null)?.text;
      return typeof stored === "object" && typeof text === "string" ? { text } : undefined;
    },
  },
} satisfies StoreSlices;
const noteOf = (state: object) => (state as { note?: unknown }).note;

const defaultAlerts = {
  clipboardSuggestions: true,
  pauseMusic: false,
  reminders: true,
  speech: false,
  trayCountdown: true,
  wallpaper: false,
};

function persistedRecord(slices: Record<string, unknown>, version?: number): string {
  const record: Record<string, string> = {};
  for (const [key, value] of Object.entries(slices)) record[key] = JSON.stringify(value);
  if (version !== undefined) record._persist = JSON.stringify({ version, rehydrated: true });
  return JSON.stringify(record);
}

describe("preferences", () => {
  it("fresh install gives the defaults", async () => {
    const { store } = await startedStore();
    const state = store.getState();
    expect(selectCalendarView(state)).toBe("week");
    expect(selectDesktopAlerts(state)).toEqual(defaultAlerts);
    expect(selectWidgets(state)).toEqual({ enabled: false, widgets: [] });
    expect(selectWidgets(state).widgets).toBe(selectWidgets(store.getState()).widgets);
    expect(selectLanguage(state)).toBeNull();
  });

  it("numbers widgets after the largest id and switches them with the list", async () => {
    const { store } = await startedStore();
    const ids = () => selectWidgets(store.getState()).widgets.map((w) => w.id);
    store.dispatch(widgetsToggled(true));
    expect(selectWidgets(store.getState())).toEqual({
      enabled: true,
      widgets: [{ id: 1, accent: "coral", layout: "next", mode: "desktop", theme: "auto" }],
    });
    store.dispatch(widgetAdded());
    store.dispatch(widgetAdded());
    store.dispatch(widgetAdded());
    store.dispatch(widgetRemoved(2));
    store.dispatch(widgetRemoved(3));
    expect(ids()).toEqual([1, 4]);
    store.dispatch(widgetAdded());
    expect(ids()).toEqual([1, 4, 5]);
    store.dispatch(widgetRemoved(5));
    store.dispatch(widgetAdded());
    expect(ids()).toEqual([1, 4, 5]);

    store.dispatch(widgetChanged({ id: 4, changes: { layout: "week", mode: "top" } }));
    store.dispatch(widgetChanged({ id: 99, changes: { layout: "clock" } }));
    expect(selectWidgets(store.getState()).widgets[1]).toEqual({
      id: 4,
      accent: "coral",
      layout: "week",
      mode: "top",
      theme: "auto",
    });

    for (const id of [1, 4, 5]) store.dispatch(widgetRemoved(id));
    expect(selectWidgets(store.getState())).toEqual({ enabled: false, widgets: [] });
  });

  it("stores only the switches that were set", async () => {
    const { store } = await startedStore();
    store.dispatch(desktopAlertToggled({ key: "speech", enabled: true }));
    expect(store.getState().preferences.desktopAlerts).toEqual({ speech: true });
    expect(selectDesktopAlerts(store.getState())).toEqual({ ...defaultAlerts, speech: true });
  });
});

describe("session listener rules", () => {
  it("a sign-in through an endpoint stores the token; a later me replaces the user", async () => {
    const { store, tokens } = await startedStore();
    await store.dispatch(testApi.endpoints.login.initiate());
    await vi.waitFor(() => expect(tokens.log).toEqual(["save:tok-login"]));
    expect(selectIsAuthenticated(store.getState())).toBe(true);
    expect(selectUser(store.getState())?.name).toBe("Ana");

    await store.dispatch(testApi.endpoints.me.initiate());
    expect(selectUser(store.getState())?.name).toBe("Ana María");
  });

  it("signing out clears the token and the API cache but keeps preferences and the areas' slices", async () => {
    const { store, tokens } = await startedStore({}, slices);
    store.dispatch(signedIn({ token: "tok", user: user(7) }));
    store.dispatch(themeChanged("dark"));
    store.dispatch(noteSlice.actions.noted("kept"));
    await store.dispatch(testApi.endpoints.me.initiate());
    expect(Object.keys(store.getState().api.queries)).toHaveLength(1);

    store.dispatch(signedOut());
    await vi.waitFor(() => expect(tokens.log).toEqual(["save:tok", "clear"]));
    const state = store.getState();
    expect(state.auth).toEqual({ status: "ready", token: null, user: null });
    expect(state.api.queries).toEqual({});
    expect(state.preferences.theme).toBe("dark");
    expect(noteOf(state)).toEqual({ text: "kept" });
  });

  it.each([
    { stored: "tok-old", cleared: true },
    { stored: null, cleared: true },
    // Another window signed in again while this one's request was refused: its token stays.
    { stored: "tok-new", cleared: false },
  ])("a refused token with $stored stored clears the store: $cleared", async ({ stored, cleared }) => {
    const tokens = recordingTokenStorage(stored);
    const { store } = makeStore({ storage: memoryStorage(), tokenStorage: tokens });
    store.dispatch(signedIn({ token: "tok-old", user: user(1) }));
    store.dispatch(sessionExpired());
    // Past the save, the rule reads or clears; one more turn lets a clear after a read land.
    await vi.waitFor(() => expect(tokens.log.length).toBeGreaterThan(1));
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(tokens.log.includes("clear")).toBe(cleared);
    expect(selectIsAuthenticated(store.getState())).toBe(false);
  });

  it("a failing token save is logged without the token and leaves the state signed in", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    const tokens = recordingTokenStorage();
    tokens.save = () => Promise.resolve({ ok: false, error: "Credential store locked" });
    const { store } = makeStore({ storage: memoryStorage(), tokenStorage: tokens });
    store.dispatch(signedIn({ token: "secret-token", user: user(1) }));
    await vi.waitFor(() => expect(errors).toHaveBeenCalled());
    expect(JSON.stringify(errors.mock.calls)).not.toContain("secret-token");
    expect(selectIsAuthenticated(store.getState())).toBe(true);
  });
});

describe("persistence", () => {
  it("writes only preferences and the areas' slices under persist:root, version 2", async () => {
    const { store, storage, persistor } = await startedStore({}, slices);
    store.dispatch(signedIn({ token: "never-persisted", user: user(1) }));
    store.dispatch(calendarViewChanged("month"));
    await persistor.flush();
    const raw = storage.data.get("persist:root") ?? "";
    expect(raw).not.toContain("never-persisted");
    const record = JSON.parse(raw) as Record<string, string>;
    expect(Object.keys(record).sort()).toEqual(["_persist", "note", "preferences"]);
    expect(JSON.parse(record._persist ?? "{}")).toMatchObject({ version: 2 });
    expect(JSON.parse(record.preferences ?? "{}")).toMatchObject({ calendarView: "month" });
  });

  const widget = { id: 2, accent: "teal", layout: "today", mode: "top", theme: "dark" };
  it.each([
    [
      "version 1 day view",
      persistedRecord({ preferences: { calendarView: "day", theme: "dark" } }, 1),
      "week",
      "dark",
    ],
    [
      "unversioned day view",
      persistedRecord({ preferences: { calendarView: "day", theme: "light" } }),
      "week",
      "light",
    ],
    [
      "version 2 day view",
      persistedRecord({ preferences: { calendarView: "day", theme: "dark" } }, 2),
      "day",
      "dark",
    ],
    [
      "version 3 record",
      persistedRecord({ preferences: { calendarView: "day", theme: "dark" } }, 3),
      "day",
      "dark",
    ],
    [
      "stored widgets",
      persistedRecord({ preferences: { calendarView: "year", theme: "system", widgets: [widget] } }, 2),
      "year",
      "system",
    ],
  ])("%s loads with its view migrated as needed", async (_name, raw, view, theme) => {
    const { store } = await startedStore({ "persist:root": raw });
    expect(selectCalendarView(store.getState())).toBe(view);
    expect(store.getState().preferences.theme).toBe(theme);
  });

  it.each([
    ["text that is not JSON", "{not json"],
    ["a JSON number", "42"],
    ["JSON null", "null"],
    ["a list", "[1,2,3]"],
    ["a slice that is not JSON", JSON.stringify({ preferences: "{oops", _persist: '{"version":2}' })],
    ["slices of the wrong shape", persistedRecord({ preferences: { calendarView: 42 }, note: "x" }, 2)],
    ["a foreign version marker", JSON.stringify({ preferences: "[]", _persist: '"v2"' })],
  ])("%s starts from the defaults", async (_name, raw) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { store, storage, persistor } = await startedStore({ "persist:root": raw }, slices);
    const state = store.getState();
    expect(state.preferences).toEqual({ calendarView: "week", theme: "system" });
    expect(noteOf(state)).toEqual({ text: "" });
    // The app keeps working: later changes are written over the damaged record.
    store.dispatch(themeChanged("dark"));
    await persistor.flush();
    const record = JSON.parse(storage.data.get("persist:root") ?? "{}") as Record<string, string>;
    expect(JSON.parse(record.preferences ?? "{}")).toEqual({ calendarView: "week", theme: "dark" });
  });

  const goodWidget = { id: 2, accent: "teal", layout: "today", mode: "top", theme: "dark" };
  it.each([
    ["an unknown language", { language: "fr-FR" }, {}],
    ["a zone that is not text", { timeZone: 42 }, {}],
    ["a foreign widget", { widgets: [{ id: "a" }, goodWidget] }, { widgets: [goodWidget] }],
    [
      "a widget colour a newer version added",
      { widgets: [{ ...goodWidget, id: 1, accent: "gold" }, goodWidget] },
      { widgets: [{ ...goodWidget, id: 1, accent: "coral" }, goodWidget] },
    ],
    [
      "a desktop alert that is not a switch",
      { desktopAlerts: { speech: true, reminders: "yes" } },
      { desktopAlerts: { speech: true } },
    ],
  ])("%s resets that field alone", async (_name, bad, kept) => {
    const valid = { calendarView: "month", theme: "dark", language: "es-MX", timeZone: "Asia/Kolkata" };
    const raw = persistedRecord({ preferences: { ...valid, widgetsEnabled: true, ...bad } }, 2);
    const { store } = await startedStore({ "persist:root": raw });
    const expected: Record<string, unknown> = { ...valid, widgetsEnabled: true, ...kept };
    for (const field of Object.keys(bad)) if (!(field in kept)) delete expected[field];
    expect(store.getState().preferences).toEqual(expected);
  });

  it("a valid slice survives beside a damaged one", async () => {
    const raw = persistedRecord({ preferences: { calendarView: 1 }, note: { text: "mine" } }, 2);
    const { store } = await startedStore({ "persist:root": raw }, slices);
    expect(noteOf(store.getState())).toEqual({ text: "mine" });
    expect(store.getState().preferences).toEqual({ calendarView: "week", theme: "system" });
  });
});

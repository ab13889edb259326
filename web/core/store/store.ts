import {
  combineReducers,
  configureStore,
  type Middleware,
  type Reducer,
  type UnknownAction,
} from "@reduxjs/toolkit";
import { setupListeners } from "@reduxjs/toolkit/query";
import {
  FLUSH,
  PAUSE,
  PERSIST,
  persistReducer,
  persistStore,
  PURGE,
  REGISTER,
  REHYDRATE,
  type Storage,
} from "redux-persist";
import { api } from "@/core/api/api";
import type { ConnectionWatchOptions } from "@/core/api/connectionWatch";
import type { SessionThunkExtra } from "@/core/session/restoreSession";
import { tokenStorage as defaultTokenStorage, type TokenStorage } from "@/core/session/tokenStorage";
import { authSlice } from "./authSlice";
import { createSessionListeners } from "./listeners";
import {
  corePersistedSlices,
  isSharedStorage,
  keepUnwritten,
  migratePersisted,
  persistedCopyArrived,
  persistKey,
  persistVersion,
  sharedStorage,
  slicesOfStoredRecord,
  storageKey,
  type SharedStorage,
  type SliceReaders,
} from "./persistence";
import { noticesSlice } from "./noticesSlice";
import { preferencesSlice } from "./preferencesSlice";

const coreReducers = {
  [api.reducerPath]: api.reducer,
  auth: authSlice.reducer,
  notices: noticesSlice.reducer,
  preferences: preferencesSlice.reducer,
};

/** A slice an area owns, added to the store by the program's assembly and kept in storage. */
export interface PersistedSlice<S> {
  reducer(state: S | undefined, action: UnknownAction): S;
  /** The stored value as this version reads it, or undefined so the slice starts afresh. */
  read(stored: unknown): S | undefined;
}
export type StoreSlices = Readonly<Record<string, PersistedSlice<unknown>>>;

/**
 * The states of the slices the assembly registers. An area that owns one adds its state here (by declaring
 * the module again), so its selectors type-check against the store without core naming the area.
 */
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- filled in by the areas' declarations
export interface RegisteredState {}

type CoreState = { [K in keyof typeof coreReducers]: ReturnType<(typeof coreReducers)[K]> };
export type StoreState = CoreState & RegisteredState;

export interface StoreOptions {
  storage?: Storage | SharedStorage;
  tokenStorage?: TokenStorage;
  /** Where another window's writes are heard; the window itself unless a test gives one. */
  storageEvents?: Pick<Window, "addEventListener" | "removeEventListener"> | null;
  /** The areas' slices, by the name their state takes in the store. */
  slices?: StoreSlices;
  /** How the service is probed while it cannot be reached (a test's own probe and waits). */
  connection?: ConnectionWatchOptions;
}

/** Tells the shared storage which persisted fields this window's own actions changed. */
function changeTracker(storage: Storage | SharedStorage, persistedSlices: readonly string[]): Middleware {
  return (api) => (next) => (action) => {
    const before = api.getState() as Record<string, unknown>;
    const result = next(action);
    if (!("noteChanged" in storage) || persistedCopyArrived.match(action)) return result;
    if (typeof action === "object" && action !== null && (action as { type?: unknown }).type === REHYDRATE)
      return result;
    const after = api.getState() as Record<string, unknown>;
    for (const slice of persistedSlices) {
      const [old, now] = [before[slice], after[slice]];
      if (old === now || typeof old !== "object" || typeof now !== "object" || !old || !now) continue;
      for (const field of new Set([...Object.keys(old), ...Object.keys(now)]))
        if ((old as Record<string, unknown>)[field] !== (now as Record<string, unknown>)[field])
          storage.noteChanged(slice, field);
    }
    return result;
  };
}

export function makeStore(options: StoreOptions = {}) {
  const storage = options.storage ?? sharedStorage();
  const slices = Object.entries(options.slices ?? {});
  const readers: SliceReaders = {
    ...corePersistedSlices,
    ...Object.fromEntries(slices.map(([name, slice]) => [name, (stored: unknown) => slice.read(stored)])),
  };
  const persistedSlices = Object.keys(readers);
  // The registered slices' states are declared in RegisteredState by their areas; the assembly passes
  // their reducers here, so the combined reducer gives the whole declared state.
  const rootReducer = combineReducers({
    ...coreReducers,
    ...Object.fromEntries(
      slices.map(([name, slice]) => [
        name,
        (state: unknown, action: UnknownAction) => slice.reducer(state, action),
      ]),
    ),
  }) as unknown as Reducer<StoreState>;
  const persisted = persistReducer(
    {
      key: persistKey,
      storage,
      whitelist: persistedSlices,
      version: persistVersion,
      migrate: migratePersisted(readers),
      timeout: 0,
    },
    rootReducer,
  );
  const tokenStorage = options.tokenStorage ?? defaultTokenStorage;
  const listener = createSessionListeners(tokenStorage, options.connection);
  // Another window's copy replaces the persisted slices without going through the persistence library, so
  // this window does not write it back as its own change.
  const reducer: typeof persisted = (state, action) =>
    state && persistedCopyArrived.match(action) ? { ...state, ...action.payload } : persisted(state, action);
  const store = configureStore({
    reducer,
    middleware: (getDefaultMiddleware) =>
      getDefaultMiddleware({
        thunk: { extraArgument: { tokenStorage } satisfies SessionThunkExtra },
        serializableCheck: { ignoredActions: [FLUSH, REHYDRATE, PAUSE, PERSIST, PURGE, REGISTER] },
      })
        .prepend(listener.middleware, changeTracker(storage, persistedSlices))
        .concat(api.middleware),
  });
  const persistor = persistStore(store);
  const stopApiListeners = setupListeners(store.dispatch);
  const events =
    options.storageEvents !== undefined
      ? options.storageEvents
      : typeof window === "undefined"
        ? null
        : window;
  const onStorage = (event: Event) => {
    const { key, newValue } = event as StorageEvent;
    if (key !== storageKey) return;
    // Events can arrive after this window's own later write: the stored record is the latest copy.
    const shared = isSharedStorage(storage) ? storage : null;
    const copy = slicesOfStoredRecord(shared ? shared.latest(storageKey) : newValue, readers);
    if (!copy) return;
    const own = store.getState() as unknown as Record<string, unknown>;
    store.dispatch(persistedCopyArrived(shared ? keepUnwritten(copy, own, shared.unwritten()) : copy));
  };
  events?.addEventListener("storage", onStorage);
  const stopStorageEvents = () => events?.removeEventListener("storage", onStorage);
  return { store, persistor, stopApiListeners, stopStorageEvents };
}

export type AppStore = ReturnType<typeof makeStore>["store"];
export type RootState = ReturnType<AppStore["getState"]>;
export type AppDispatch = AppStore["dispatch"];

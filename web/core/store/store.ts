import { combineReducers, configureStore, type Middleware } from "@reduxjs/toolkit";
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
import { biometricSlice } from "./biometricSlice";
import { createSessionListeners } from "./listeners";
import {
  migratePersisted,
  persistedCopyArrived,
  persistedSlices,
  persistKey,
  persistVersion,
  sharedStorage,
  slicesOfStoredRecord,
  storageKey,
  type SharedStorage,
} from "./persistence";
import { noticesSlice } from "./noticesSlice";
import { preferencesSlice } from "./preferencesSlice";

const rootReducer = combineReducers({
  [api.reducerPath]: api.reducer,
  auth: authSlice.reducer,
  biometric: biometricSlice.reducer,
  notices: noticesSlice.reducer,
  preferences: preferencesSlice.reducer,
});

export interface StoreOptions {
  storage?: Storage | SharedStorage;
  tokenStorage?: TokenStorage;
  /** Where another window's writes are heard; the window itself unless a test gives one. */
  storageEvents?: Pick<Window, "addEventListener" | "removeEventListener"> | null;
  /** How the service is probed while it cannot be reached (a test's own probe and waits). */
  connection?: ConnectionWatchOptions;
}

/** Tells the shared storage which persisted fields this window's own actions changed. */
function changeTracker(storage: Storage | SharedStorage): Middleware {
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
  const persisted = persistReducer(
    {
      key: persistKey,
      storage,
      whitelist: [...persistedSlices],
      version: persistVersion,
      migrate: migratePersisted,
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
        .prepend(listener.middleware, changeTracker(storage))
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
    const slices = slicesOfStoredRecord(newValue);
    if (slices) store.dispatch(persistedCopyArrived(slices));
  };
  events?.addEventListener("storage", onStorage);
  const stopStorageEvents = () => events?.removeEventListener("storage", onStorage);
  return { store, persistor, stopApiListeners, stopStorageEvents };
}

export type AppStore = ReturnType<typeof makeStore>["store"];
export type RootState = ReturnType<AppStore["getState"]>;
export type AppDispatch = AppStore["dispatch"];

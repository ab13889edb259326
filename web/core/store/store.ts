import { combineReducers, configureStore } from "@reduxjs/toolkit";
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
import type { SessionThunkExtra } from "@/core/session/restoreSession";
import { tokenStorage as defaultTokenStorage, type TokenStorage } from "@/core/session/tokenStorage";
import { authSlice } from "./authSlice";
import { biometricSlice } from "./biometricSlice";
import { createSessionListeners } from "./listeners";
import { asyncStorage, migratePersisted, persistedSlices, persistKey, persistVersion } from "./persistence";
import { preferencesSlice } from "./preferencesSlice";

const rootReducer = combineReducers({
  [api.reducerPath]: api.reducer,
  auth: authSlice.reducer,
  biometric: biometricSlice.reducer,
  preferences: preferencesSlice.reducer,
});

export interface StoreOptions {
  storage?: Storage;
  tokenStorage?: TokenStorage;
}

export function makeStore(options: StoreOptions = {}) {
  const persisted = persistReducer(
    {
      key: persistKey,
      storage: options.storage ?? asyncStorage(),
      whitelist: [...persistedSlices],
      version: persistVersion,
      migrate: migratePersisted,
      timeout: 0,
    },
    rootReducer,
  );
  const tokenStorage = options.tokenStorage ?? defaultTokenStorage;
  const listener = createSessionListeners(tokenStorage);
  const store = configureStore({
    reducer: persisted,
    middleware: (getDefaultMiddleware) =>
      getDefaultMiddleware({
        thunk: { extraArgument: { tokenStorage } satisfies SessionThunkExtra },
        serializableCheck: { ignoredActions: [FLUSH, REHYDRATE, PAUSE, PERSIST, PURGE, REGISTER] },
      })
        .prepend(listener.middleware)
        .concat(api.middleware),
  });
  const persistor = persistStore(store);
  const stopApiListeners = setupListeners(store.dispatch);
  return { store, persistor, stopApiListeners };
}

export type AppStore = ReturnType<typeof makeStore>["store"];
export type RootState = ReturnType<AppStore["getState"]>;
export type AppDispatch = AppStore["dispatch"];

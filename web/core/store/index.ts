export * from "./authSlice";
export * from "./noticesSlice";
export * from "./preferencesSlice";
export * from "./widgets";
export { useAppDispatch, useAppSelector } from "./hooks";
export { makeStore } from "./store";
export type {
  AppDispatch,
  AppStore,
  PersistedSlice,
  RegisteredState,
  RootState,
  StoreOptions,
  StoreSlices,
} from "./store";
export { persistKey, persistVersion, sharedStorage } from "./persistence";

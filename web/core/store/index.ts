export * from "./authSlice";
export * from "./biometricSlice";
export * from "./noticesSlice";
export * from "./preferencesSlice";
export * from "./widgets";
export { useAppDispatch, useAppSelector } from "./hooks";
export { makeStore } from "./store";
export type { AppDispatch, AppStore, RootState, StoreOptions } from "./store";
export { persistKey, persistVersion, sharedStorage } from "./persistence";

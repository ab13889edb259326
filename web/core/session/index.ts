export { sessionTokenKey, tokenStorage, tokenStore } from "./tokenStorage";
export type { TokenReadResult, TokenStorage, TokenStorageResult } from "./tokenStorage";
export type { AuthResponse, ReminderMinutes, SessionUser, SessionUserNotifications } from "./types";
export { fetchSessionUser, restoreSession, signOut } from "./restoreSession";
export type { SessionThunkExtra } from "./restoreSession";
export { startSessionRestore, useSessionRestore } from "./useSessionRestore";
export { sessionApi, useLogoutMutation, useMeQuery } from "./endpoints";

export { sessionTokenKey, tokenStorage } from "./tokenStorage";
export type { TokenStorage, TokenStorageResult } from "./tokenStorage";
export type { AuthResponse, ReminderMinutes, SessionUser, SessionUserNotifications } from "./types";

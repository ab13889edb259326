// The accounts area's service requests, injected into the one API when this module loads.
export * from "./auth";
export * from "./calendarAccounts";
export type * from "./types";

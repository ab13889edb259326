// The accounts area's service requests, injected into the one API when this module loads.
export * from "./auth";
export * from "./availability";
export * from "./booking";
export * from "./calendarAccounts";
export * from "./calendarBlocks";
export type * from "./types";

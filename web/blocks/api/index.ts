// The calendar-blocking requests, injected into the one API when this module loads.
export * from "./calendarBlocks";
export type * from "./types";

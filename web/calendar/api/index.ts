// The calendar area's service requests, injected into the one API when this module loads.
export * from "./events";
export * from "./settings";
export type * from "./types";

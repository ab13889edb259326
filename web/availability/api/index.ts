// The free-time request, injected into the one API when this module loads.
export * from "./availability";
export type * from "./types";

// The booking area's service requests, injected into the one API when this module loads.
export * from "./booking";
export type * from "./types";

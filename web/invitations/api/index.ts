// The invitations area's service requests, injected into the one API when this module loads.
export * from "./invitations";
export type * from "./types";

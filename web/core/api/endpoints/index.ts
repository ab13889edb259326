// Every endpoint group of the service, injected into the one API object when this module loads.
export * from "./auth";
export * from "./availability";
export * from "./booking";
export * from "./calendar";
export * from "./calendarBlocks";
export * from "./invitations";
export * from "./review";
export * from "./settings";
export { imageFormData } from "./booking";
export { invitationListTag, invitationTags } from "./invitations";
export type * from "./types";

// The device calendar area's door: the upload of the device's calendars and events.
export * from "./api/uploads";
export type * from "./api/types";

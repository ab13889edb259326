// The accounts area's door: sign-in and registration pages, and the service requests of accounts, calendar
// accounts, booking, calendar blocks and availability.
export * from "./api";
export * from "./auth";

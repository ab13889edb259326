// The accounts area's door: sign-in and registration pages, the calendar accounts page with its account
// models, and the service requests of accounts, calendar accounts, booking, calendar blocks and availability.
export * from "./api";
export * from "./auth";
export * from "./biometric";
export * from "./deleteAccount";
export * from "./calendarAccounts";

// The accounts area's rules door: the sign-in and calendar account requests and records, the sign-in
// rules and the account models other areas read. Pages and components: "@/accounts/ui".
export * from "./api";
export * from "./auth";
export * from "./calendarAccounts";

// The accounts area's pages and components; its models, rules and requests are behind "@/accounts".
export * from "./auth/ui";
export * from "./biometric/ui";
export * from "./deleteAccount/ui";
export * from "./calendarAccounts/ui";

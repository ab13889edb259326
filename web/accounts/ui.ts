// The accounts area's pages and components; its models, rules and requests are behind "@/accounts".
export * from "./auth/ui";
export * from "./calendarAccounts/ui";

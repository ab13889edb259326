// The settings area's pages and components; its models, rules and requests are behind "@/settings".
export { SettingsPage } from "./SettingsPage";
export { NotificationSettingsSection } from "./notifications/NotificationSettingsSection";
export { HomeAssistantWebhookEditor } from "./notifications/HomeAssistantWebhookEditor";
export { CalendarFeedEditor } from "./notifications/CalendarFeedEditor";
export { TimeZonePage } from "./timeZone/TimeZonePage";

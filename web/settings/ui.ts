// The settings area's pages and components; its models, rules and requests are behind "@/settings".
import { lazyPage } from "@/core/ui";
export { NotificationSettingsSection } from "./notifications/NotificationSettingsSection";
export { HomeAssistantWebhookEditor } from "./notifications/HomeAssistantWebhookEditor";
export { CalendarFeedEditor } from "./notifications/CalendarFeedEditor";

// Route pages load when first shown.
export const SettingsPage = lazyPage(() => import("./SettingsPage"), "SettingsPage");
export const TimeZonePage = lazyPage(() => import("./timeZone/TimeZonePage"), "TimeZonePage");

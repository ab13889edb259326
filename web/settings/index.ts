// The settings area's door: the settings page with its sections, and the time-zone page.
export { SettingsPage } from "./SettingsPage";
export { NotificationSettingsSection } from "./notifications/NotificationSettingsSection";
export { HomeAssistantWebhookEditor } from "./notifications/HomeAssistantWebhookEditor";
export { CalendarFeedEditor } from "./notifications/CalendarFeedEditor";
export { TimeZonePage } from "./timeZone/TimeZonePage";
export { filterTimeZones, selectableTimeZones, zoneCityName, zoneRegionName } from "./timeZone/zones";
export { timeZoneNames } from "./timeZone/timeZoneNames";

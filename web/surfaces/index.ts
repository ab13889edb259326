// The desktop surfaces' door: the agenda pop-up and widget pages, the cross-window events and the main
// window's bridge to them, the next-event schedule and tray payload, the alert engine with its
// notifications, and the meeting banner.

export { AgendaView } from "./agenda/AgendaView";
export { eventSpan, eventsOnDay, isPastEvent, weekAhead, type DayEvents } from "./events/dayGrouping";
export { useEventsChangedBroadcast, useEventsChangedListener } from "./events/eventsChanged";
export {
  hideAgenda,
  navigateMain,
  openEventInMain,
  surfaceEvents,
  syncWidgetWindows,
  widgetWindowLabel,
  type NavigatePayload,
  type WidgetWindow,
} from "./events/surfaceEvents";
export { SurfaceBridge } from "./widgets/SurfaceBridge";
export { WidgetView } from "./widgets/WidgetView";
export { effectiveWidgets, maxWidgets, normalizeWidget } from "./widgets/effectiveWidgets";
export { removePlacement as removeWidgetPlacement } from "./widgets/placement";
export { WidgetOptionPicker, WidgetSettingsCard, WidgetsSettings } from "./widgets/WidgetsSettings";
export * from "./schedule/schedule";
export { buildTrayUpdate, updateTray, type TrayUpdate } from "./schedule/trayPayload";
export { useTraySync } from "./schedule/useTraySync";

export * from "./alerts/constants";
export {
  dueReminders,
  dueTravelAlerts,
  missedReminders,
  reminderKey,
  travelKey,
  type MissedReminder,
  type ReminderAlert,
} from "./alerts/reminders";
export { alertDayLabel, alertTexts, wallpaperContentFor } from "./alerts/texts";
export {
  nextNotificationId,
  notificationAction,
  notificationActionEvent,
  registerMeetingActions,
  showNotification,
  type NotificationAction,
  type NotificationActionPayload,
} from "./alerts/notifications";
export { fireAlert } from "./alerts/fireAlert";
export {
  useDesktopAlerts,
  type DesktopAlertsState,
  type MeetingBannerState,
} from "./alerts/useDesktopAlerts";
export { TrayHint, mainWindowHiddenEvent, useTrayHint } from "./alerts/useTrayHint";
export { MeetingBanner } from "./alerts/MeetingBanner";
export { DesktopAlertsSettings } from "./alerts/DesktopAlertsSettings";
export { useLaunchAtStartup, type LaunchAtStartup } from "./alerts/useLaunchAtStartup";

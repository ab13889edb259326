// The desktop surfaces' rules door: the cross-window events and their senders, the day grouping, the
// next-event schedule and tray payload, the alert rules and notifications. The agenda and widget pages,
// the main window's bridge, the widgets settings and the meeting banner: "@/surfaces/ui".
export { eventSpan, eventsOnDay, isPastEvent, weekAhead, type DayEvents } from "./events/dayGrouping";
export { useEventsChangedBroadcast, useEventsChangedListener } from "./events/eventsChanged";
export {
  SessionChangedBroadcast,
  useSessionChangedBroadcast,
  useSessionChangedListener,
} from "./events/sessionChanged";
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
export { effectiveWidgets, maxWidgets, normalizeWidget } from "./widgets/effectiveWidgets";
export { removePlacement as removeWidgetPlacement } from "./widgets/placement";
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

// The desktop surfaces' door: the agenda pop-up and widget pages, the cross-window events and the main
// window's bridge to them, the schedule functions every surface shares.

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

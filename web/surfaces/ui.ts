// The surfaces area's pages and components; its models, rules and requests are behind "@/surfaces".
export { AgendaView } from "./agenda/AgendaView";
export { SurfaceBridge } from "./widgets/SurfaceBridge";
export { WidgetView } from "./widgets/WidgetView";
export { WidgetOptionPicker, WidgetSettingsCard, WidgetsSettings } from "./widgets/WidgetsSettings";
export { MeetingBanner } from "./alerts/MeetingBanner";

// The events the windows send each other, and the small senders around them. Every send is fire and
// forget: outside the desktop host nothing is sent, and a failure reaches the caller as a value.
import type { CalendarEvent } from "@/calendar";
import { emit, emitTo, invoke, type HostResult } from "@/core/host";
import type { Widget } from "@/core/store";

export const surfaceEvents = {
  navigate: "surface:navigate",
  widgetConfig: "widget:config",
  eventsChanged: "surface:events-changed",
  /** The main window signed in or out: the token store holds its new session. */
  sessionChanged: "surface:session-changed",
  /** A widget page that listens now asks for its settings again: it may have loaded after they went out. */
  widgetReady: "widget:ready",
} as const;

export const mainWindowLabel = "main";

/** The same rule as the host's: "widget-" and the id in decimal. */
export function widgetWindowLabel(id: number): string {
  return `widget-${id}`;
}

export interface NavigatePayload {
  path: string;
  state?: unknown;
}

/** What the host's `widgets_sync` takes for one widget window. */
export interface WidgetWindow {
  id: number;
  onTop: boolean;
  width: number;
  height: number;
}

/** Asks the main window to open a route, then brings it forward. */
export async function navigateMain(payload: NavigatePayload): Promise<HostResult<unknown>> {
  const sent = await emitTo(mainWindowLabel, surfaceEvents.navigate, payload);
  if (sent.kind === "error") return sent;
  return invoke("main_window_show");
}

export function openEventInMain(event: CalendarEvent): Promise<HostResult<unknown>> {
  return navigateMain({ path: `/events/${event.id}`, state: { event } });
}

export function hideAgenda(): Promise<HostResult<unknown>> {
  return invoke("agenda_hide");
}

export function syncWidgetWindows(widgets: readonly WidgetWindow[]): Promise<HostResult<unknown>> {
  return invoke("widgets_sync", { widgets: [...widgets] });
}

export function sendWidgetConfig(widget: Widget): Promise<HostResult<void>> {
  return emitTo(widgetWindowLabel(widget.id), surfaceEvents.widgetConfig, widget);
}

export function broadcastEventsChanged(): Promise<HostResult<void>> {
  return emit(surfaceEvents.eventsChanged);
}

export function broadcastSessionChanged(): Promise<HostResult<void>> {
  return emit(surfaceEvents.sessionChanged);
}

// The widget list every window agrees on: what the bridge sends to the host and what a widget window falls
// back to before the main window has spoken.
import {
  defaultWidget,
  widgetAccents,
  widgetLayouts,
  widgetSizes,
  widgetThemes,
  type Widget,
} from "@/core/store";
import type { WidgetWindow } from "@/surfaces/events/surfaceEvents";

export const maxWidgets = 5;

const oneOf = <T extends string>(options: readonly T[], value: unknown, fallback: T): T =>
  (options as readonly unknown[]).includes(value) ? (value as T) : fallback;

/** A stored record with every option that is not in its table replaced by the default widget's. */
export function normalizeWidget(widget: Widget): Widget {
  return {
    ...widget,
    accent: oneOf(widgetAccents, widget.accent, defaultWidget.accent),
    layout: oneOf(widgetLayouts, widget.layout, defaultWidget.layout),
    theme: oneOf(widgetThemes, widget.theme, defaultWidget.theme),
  };
}

/** None while widgets are off; otherwise the first five stored widgets, normalised, in stored order. */
export function effectiveWidgets(enabled: boolean, widgets: readonly Widget[]): Widget[] {
  if (!enabled) return [];
  return widgets.slice(0, maxWidgets).map(normalizeWidget);
}

export function widgetWindowOf(widget: Widget): WidgetWindow {
  const size = widgetSizes[widget.layout];
  return { id: widget.id, onTop: widget.mode === "top", width: size.width, height: size.height };
}

// Desktop widget records and their option lists, in the order the settings show them.

export const widgetAccents = ["coral", "blue", "teal", "green", "purple", "pink"] as const;
export const widgetLayouts = ["next", "today", "week", "clock"] as const;
export const widgetModes = ["desktop", "top"] as const;
export const widgetThemes = ["auto", "light", "dark"] as const;

export type WidgetAccent = (typeof widgetAccents)[number];
export type WidgetLayout = (typeof widgetLayouts)[number];
export type WidgetMode = (typeof widgetModes)[number];
export type WidgetTheme = (typeof widgetThemes)[number];

export interface Widget {
  id: number;
  accent: WidgetAccent;
  layout: WidgetLayout;
  mode: WidgetMode;
  theme: WidgetTheme;
}

export const defaultWidget: Omit<Widget, "id"> = {
  accent: "coral",
  layout: "next",
  mode: "desktop",
  theme: "auto",
};

export const widgetAccentColors: Record<WidgetAccent, string> = {
  blue: "#3b82f6",
  coral: "#ea6b4e",
  green: "#22c55e",
  pink: "#ec4899",
  purple: "#8b5cf6",
  teal: "#14b8a6",
};

/** Window size of each layout, in logical pixels. */
export const widgetSizes: Record<WidgetLayout, { width: number; height: number }> = {
  clock: { width: 300, height: 180 },
  next: { width: 300, height: 160 },
  today: { width: 300, height: 320 },
  week: { width: 360, height: 330 },
};

/** A new widget takes the id after the largest one present, so ids are only reused from the top. */
export function nextWidgetId(widgets: readonly Widget[]): number {
  return widgets.reduce((max, widget) => Math.max(max, widget.id), 0) + 1;
}

import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import type { UiLanguage } from "@/core/i18n/languages";
import { defaultWidget, nextWidgetId, type Widget } from "./widgets";

import {
  calendarViews,
  initialCalendarView,
  themePreferences,
  type CalendarView,
  type ThemePreference,
} from "./preferenceChoices";

export { calendarViews, themePreferences, type CalendarView, type ThemePreference };

// The order the desktop-alerts section shows its switches in.
export const desktopAlertKeys = [
  "trayCountdown",
  "reminders",
  "speech",
  "pauseMusic",
  "wallpaper",
  "clipboardSuggestions",
] as const;
export type DesktopAlertKey = (typeof desktopAlertKeys)[number];
export type DesktopAlerts = Record<DesktopAlertKey, boolean>;

export const defaultDesktopAlerts: DesktopAlerts = {
  clipboardSuggestions: true,
  pauseMusic: false,
  reminders: true,
  speech: false,
  trayCountdown: true,
  wallpaper: false,
};

/** Fields other than the view and theme stay absent until first set; the selectors supply defaults. */
export interface PreferencesState {
  calendarView: CalendarView;
  theme: ThemePreference;
  desktopAlerts?: Partial<DesktopAlerts>;
  language?: UiLanguage | null;
  timeZone?: string | null;
  widgets?: Widget[];
  widgetsEnabled?: boolean;
}

export const initialPreferences: PreferencesState = { calendarView: initialCalendarView, theme: "system" };

function appendWidget(state: PreferencesState): void {
  const widgets = state.widgets ?? [];
  widgets.push({ id: nextWidgetId(widgets), ...defaultWidget });
  state.widgets = widgets;
}

export const preferencesSlice = createSlice({
  name: "preferences",
  initialState: initialPreferences,
  reducers: {
    calendarViewChanged(state, action: PayloadAction<CalendarView>) {
      state.calendarView = action.payload;
    },
    desktopAlertToggled(state, action: PayloadAction<{ key: DesktopAlertKey; enabled: boolean }>) {
      state.desktopAlerts = { ...state.desktopAlerts, [action.payload.key]: action.payload.enabled };
    },
    widgetAdded(state) {
      appendWidget(state);
      state.widgetsEnabled = true;
    },
    widgetChanged(state, action: PayloadAction<{ id: number; changes: Partial<Omit<Widget, "id">> }>) {
      const widget = state.widgets?.find((w) => w.id === action.payload.id);
      if (widget) Object.assign(widget, action.payload.changes, { id: widget.id });
    },
    widgetRemoved(state, action: PayloadAction<number>) {
      const widgets = (state.widgets ?? []).filter((w) => w.id !== action.payload);
      state.widgets = widgets;
      if (widgets.length === 0) state.widgetsEnabled = false;
    },
    widgetsToggled(state, action: PayloadAction<boolean>) {
      state.widgetsEnabled = action.payload;
      if (action.payload && (state.widgets ?? []).length === 0) appendWidget(state);
    },
    languageChanged(state, action: PayloadAction<UiLanguage | null>) {
      state.language = action.payload;
    },
    themeChanged(state, action: PayloadAction<ThemePreference>) {
      state.theme = action.payload;
    },
    timeZoneChanged(state, action: PayloadAction<string | null>) {
      state.timeZone = action.payload;
    },
  },
});

export const {
  calendarViewChanged,
  desktopAlertToggled,
  widgetAdded,
  widgetChanged,
  widgetRemoved,
  widgetsToggled,
  languageChanged,
  themeChanged,
  timeZoneChanged,
} = preferencesSlice.actions;

type WithPreferences = { preferences: PreferencesState };
const noWidgets: Widget[] = [];

export const selectCalendarView = (state: WithPreferences): CalendarView =>
  state.preferences.calendarView ?? "week";
export const selectLanguage = (state: WithPreferences): UiLanguage | null =>
  state.preferences.language ?? null;
export const selectThemePreference = (state: WithPreferences): ThemePreference => state.preferences.theme;
export const selectTimeZone = (state: WithPreferences): string | null => state.preferences.timeZone ?? null;

// Memoised by input so components that select them do not re-render on unrelated changes.
let lastAlertsInput: Partial<DesktopAlerts> | undefined;
let lastAlerts: DesktopAlerts = defaultDesktopAlerts;
export const selectDesktopAlerts = (state: WithPreferences): DesktopAlerts => {
  const stored = state.preferences.desktopAlerts;
  if (stored !== lastAlertsInput) {
    lastAlertsInput = stored;
    lastAlerts = { ...defaultDesktopAlerts, ...stored };
  }
  return lastAlerts;
};

let lastWidgetsInput: [Widget[] | undefined, boolean | undefined] | undefined;
let lastWidgets: { enabled: boolean; widgets: Widget[] } = { enabled: false, widgets: noWidgets };
export const selectWidgets = (state: WithPreferences): { enabled: boolean; widgets: Widget[] } => {
  const { widgets, widgetsEnabled } = state.preferences;
  if (!lastWidgetsInput || lastWidgetsInput[0] !== widgets || lastWidgetsInput[1] !== widgetsEnabled) {
    lastWidgetsInput = [widgets, widgetsEnabled];
    lastWidgets = { enabled: widgetsEnabled ?? false, widgets: widgets ?? noWidgets };
  }
  return lastWidgets;
};

// The choices of the stored preferences, apart from the slice so that the start can read them without the
// store's libraries.

export const calendarViews = ["day", "week", "month", "year", "agenda"] as const;
export type CalendarView = (typeof calendarViews)[number];
export const initialCalendarView: CalendarView = "week";

export const themePreferences = ["system", "light", "dark"] as const;
export type ThemePreference = (typeof themePreferences)[number];

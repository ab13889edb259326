import { useEffect } from "react";
import { applyTheme, useSystemPrefersDark } from "@/core/theme";
import { widgetAccentColors, type Widget } from "@/core/store";

export function isDarkWidget(theme: Widget["theme"], systemDark: boolean): boolean {
  return theme === "dark" || (theme === "auto" && systemDark);
}

/** The widget's own colour scheme (following the system live on "auto") and its accent colour. */
export function useWidgetTheme(widget: Widget): void {
  const systemDark = useSystemPrefersDark();
  const dark = isDarkWidget(widget.theme, systemDark);
  useEffect(() => {
    const root = document.documentElement;
    applyTheme(dark, root);
    const color = widgetAccentColors[widget.accent];
    root.style.setProperty("--accent", color);
    root.style.setProperty("--focus", color);
  }, [dark, widget.accent]);
}

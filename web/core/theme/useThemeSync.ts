import { useEffect } from "react";
import { useSystemPrefersDark } from "./colorScheme";
import { useAppSelector } from "@/core/store/hooks";
import { selectThemePreference, type ThemePreference } from "@/core/store/preferencesSlice";

export function isDarkTheme(preference: ThemePreference, systemDark: boolean): boolean {
  return preference === "dark" || (preference === "system" && systemDark);
}

export function applyTheme(dark: boolean, root: HTMLElement = document.documentElement): void {
  root.classList.toggle("dark", dark);
  root.dataset.theme = dark ? "dark" : "light";
}

/** Keeps the page's colour scheme on the preference, following the system live while it is "system". */
export function useThemeSync(): void {
  const preference = useAppSelector(selectThemePreference);
  const systemDark = useSystemPrefersDark();
  useEffect(() => applyTheme(isDarkTheme(preference, systemDark)), [preference, systemDark]);
}

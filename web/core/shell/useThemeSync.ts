import { useEffect } from "react";
import { useAppSelector } from "@/core/store/hooks";
import { selectThemePreference, type ThemePreference } from "@/core/store/preferencesSlice";

export const darkSchemeQuery = "(prefers-color-scheme: dark)";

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
  useEffect(() => {
    const media = window.matchMedia(darkSchemeQuery);
    const apply = () => applyTheme(isDarkTheme(preference, media.matches));
    apply();
    media.addEventListener("change", apply);
    return () => media.removeEventListener("change", apply);
  }, [preference]);
}

import { useSyncExternalStore } from "react";

// The system's colour scheme, one subscription for every reader (the theme sync and the sign-in pages'
// theme button).
export const darkSchemeQuery = "(prefers-color-scheme: dark)";

export function subscribeToColorScheme(onChange: () => void): () => void {
  const media = window.matchMedia(darkSchemeQuery);
  media.addEventListener("change", onChange);
  return () => media.removeEventListener("change", onChange);
}

export const systemPrefersDark = (): boolean => window.matchMedia(darkSchemeQuery).matches;

/** Whether the system asks for a dark colour scheme, re-rendering when it changes. */
export function useSystemPrefersDark(): boolean {
  return useSyncExternalStore(subscribeToColorScheme, systemPrefersDark, () => false);
}

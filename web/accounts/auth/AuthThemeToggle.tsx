import { Button } from "@heroui/react";
import { useSyncExternalStore } from "react";
import { useTranslation } from "react-i18next";
import { selectThemePreference, themeChanged, useAppDispatch, useAppSelector } from "@/core/store";
import { MoonIcon, SunIcon } from "./icons";

const darkQuery = "(prefers-color-scheme: dark)";

function subscribeToScheme(onChange: () => void): () => void {
  const list = window.matchMedia(darkQuery);
  list.addEventListener("change", onChange);
  return () => list.removeEventListener("change", onChange);
}

const systemIsDark = () => window.matchMedia(darkQuery).matches;

/** The light/dark switch of the sign-in pages; a press leaves the "system" choice for good. */
export function AuthThemeToggle() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const preference = useAppSelector(selectThemePreference);
  const systemDark = useSyncExternalStore(subscribeToScheme, systemIsDark, () => false);
  const dark = preference === "dark" || (preference === "system" && systemDark);
  const label = t(dark ? "auth.theme.toLight" : "auth.theme.toDark");
  return (
    <Button
      isIconOnly
      variant="ghost"
      aria-label={label}
      onPress={() => dispatch(themeChanged(dark ? "light" : "dark"))}
    >
      {dark ? <SunIcon /> : <MoonIcon />}
    </Button>
  );
}

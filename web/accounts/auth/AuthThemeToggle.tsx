import { Button } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { isDarkTheme, useSystemPrefersDark } from "@/core/theme";
import { MoonAnimatedIcon, SunAnimatedIcon } from "@/core/ui";
import { selectThemePreference, themeChanged, useAppDispatch, useAppSelector } from "@/core/store";

/** The light/dark switch of the sign-in pages; a press leaves the "system" choice for good. */
export function AuthThemeToggle() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const preference = useAppSelector(selectThemePreference);
  const dark = isDarkTheme(preference, useSystemPrefersDark());
  const label = t(dark ? "auth.theme.toLight" : "auth.theme.toDark");
  return (
    <Button
      isIconOnly
      variant="ghost"
      aria-label={label}
      onPress={() => dispatch(themeChanged(dark ? "light" : "dark"))}
    >
      {dark ? <SunAnimatedIcon /> : <MoonAnimatedIcon />}
    </Button>
  );
}

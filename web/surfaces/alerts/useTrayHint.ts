// The first time the main window is closed to the tray, one notification says where the program went.

import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { isDesktopHost, listenUntilDisposed } from "@/core/host";
import { trayHintKey } from "./constants";
import { showNotification } from "./notifications";

/** The host's event when the main window is hidden instead of closed. */
export const mainWindowHiddenEvent = "main-window-hidden";

function hintShown(): boolean {
  try {
    return window.localStorage.getItem(trayHintKey) === "1";
  } catch {
    return false;
  }
}

function rememberHint(): void {
  try {
    window.localStorage.setItem(trayHintKey, "1");
  } catch {
    // Without storage the hint may show again next time; nothing else depends on it.
  }
}

export function useTrayHint(): void {
  const { t } = useTranslation();
  useEffect(() => {
    if (!isDesktopHost()) return;
    return listenUntilDisposed(mainWindowHiddenEvent, () => {
      if (hintShown()) return;
      rememberHint();
      void showNotification(t("alerts.desktop.trayHint.title"), t("alerts.desktop.trayHint.body")).catch(
        () => {},
      );
    });
  }, [t]);
}

/** Mounts the hint in a window's component tree. */
export function TrayHint(): null {
  useTrayHint();
  return null;
}

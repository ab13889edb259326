// Starting the program at login through the host's autostart plugin: read once, changed optimistically,
// read back after each change, and put back with a toast when anything fails.
import { useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { invoke, isDesktopHost } from "@/core/host";
import { useToast } from "@/core/toast";

export interface LaunchAtStartup {
  /** Null until the state is read, and for good outside the desktop host. */
  enabled: boolean | null;
  change(on: boolean): void;
}

async function readEnabled(): Promise<boolean | null> {
  const read = await invoke<boolean>("plugin:autostart|is_enabled");
  return read.kind === "ok" && typeof read.value === "boolean" ? read.value : null;
}

export function useLaunchAtStartup(): LaunchAtStartup {
  const { t } = useTranslation();
  const toast = useToast();
  const [enabled, setEnabled] = useState<boolean | null>(null);
  const shown = useRef<boolean | null>(null);
  const show = useCallback((value: boolean | null) => {
    shown.current = value;
    setEnabled(value);
  }, []);

  useEffect(() => {
    if (!isDesktopHost()) return;
    let live = true;
    void readEnabled().then((value) => {
      if (live) show(value);
    });
    return () => {
      live = false;
    };
  }, [show]);

  const change = useCallback(
    (on: boolean) => {
      const previous = shown.current;
      if (previous === null) return;
      show(on);
      void (async () => {
        const changed = await invoke(on ? "plugin:autostart|enable" : "plugin:autostart|disable");
        const now = changed.kind === "ok" ? await readEnabled() : null;
        if (now !== null) {
          show(now);
          return;
        }
        show(previous);
        toast.show({ label: t("alerts.desktop.autostart.failed"), variant: "danger" });
      })();
    },
    [show, t, toast],
  );

  return { enabled, change };
}

// The desktop-alerts section of the settings page: one switch per alert with the reason it cannot be
// changed where that applies, what switching some of them on or off does on this computer, and starting
// the program at login.
import { Separator } from "@heroui/react";
import { Fragment } from "react";
import { useTranslation } from "react-i18next";
import { appConfig } from "@/core/config";
import { invoke, isDesktopHost, openExternalUrl } from "@/core/host";
import { alertDialog } from "@/core/shell";
import { SwitchRow } from "@/core/ui";
import {
  desktopAlertToggled,
  selectDesktopAlerts,
  useAppDispatch,
  useAppSelector,
  type DesktopAlertKey,
} from "@/core/store";
import { useToast } from "@/core/toast";
import { restoreWallpaper, speakAloud, speechSupported, wallpaperSupported } from "@/extras";
import { desktopAlertSwitches } from "./desktopAlertSwitches";
import { showNotification } from "./notifications";
import { useLaunchAtStartup } from "./useLaunchAtStartup";

const macNotificationSettings = "x-apple.systempreferences:com.apple.preference.notifications";

function userAgent(): string {
  return typeof navigator === "undefined" ? "" : navigator.userAgent;
}

async function notificationsAllowed(): Promise<boolean> {
  const granted = await invoke<boolean>("plugin:notification|is_permission_granted");
  if (granted.kind === "ok" && granted.value === true) return true;
  const asked = await invoke<string>("plugin:notification|request_permission");
  return asked.kind === "ok" && asked.value === "granted";
}

export function DesktopAlertsSettings() {
  const { t, i18n } = useTranslation();
  const dispatch = useAppDispatch();
  const stored = useAppSelector(selectDesktopAlerts);
  const toast = useToast();
  const autostart = useLaunchAtStartup();
  const switches = desktopAlertSwitches(stored, {
    speechSupported: speechSupported(),
    wallpaperSupported,
    userAgent: userAgent(),
  });

  const speakPreview = async () => {
    try {
      await speakAloud(t("alerts.desktop.preview.spoken"), i18n.language);
    } catch (error) {
      toast.show({
        label: t("alerts.desktop.speechFailed"),
        description: error instanceof Error ? error.message : String(error),
        variant: "danger",
      });
    }
  };

  const store = async (key: DesktopAlertKey, on: boolean) => {
    dispatch(desktopAlertToggled({ key, enabled: on }));
    if (key === "wallpaper" && !on) {
      try {
        await restoreWallpaper();
      } catch {
        toast.show({ label: t("alerts.desktop.wallpaper.restoreFailed"), variant: "warning" });
      }
    }
    if (key === "reminders" && on) {
      await showNotification(t("alerts.desktop.preview.title"), t("alerts.desktop.preview.body")).catch(
        () => {},
      );
      if (/Mac/.test(userAgent())) {
        toast.show({
          label: t("alerts.desktop.macCheck.title"),
          description: t("alerts.desktop.macCheck.text", { notifier: appConfig.appName }),
          actionLabel: t("alerts.desktop.macCheck.action"),
          onActionPress: ({ hide }) => {
            hide();
            void openExternalUrl(macNotificationSettings);
          },
        });
      }
      if (stored.speech && speechSupported()) await speakPreview();
    }
    if (key === "speech" && on) await speakPreview();
  };

  const change = async (key: DesktopAlertKey, on: boolean) => {
    if (key === "reminders" && on && isDesktopHost() && !(await notificationsAllowed())) {
      toast.show({ label: t("alerts.desktop.notificationsDenied"), variant: "warning" });
      return;
    }
    if (key === "wallpaper" && on) {
      alertDialog.alert(
        t("alerts.desktop.wallpaper.confirmTitle"),
        t("alerts.desktop.wallpaper.confirmMessage"),
        [
          { text: t("settings.cancel"), style: "cancel" },
          { text: t("alerts.desktop.wallpaper.confirm"), onPress: () => void store(key, true) },
        ],
      );
      return;
    }
    await store(key, on);
  };

  return (
    <section aria-labelledby="desktop-alerts-title" className="flex flex-col gap-1">
      <h2 id="desktop-alerts-title" className="text-sm font-semibold text-muted uppercase">
        {t("alerts.title")}
      </h2>
      <p className="text-muted text-sm">{t("alerts.desktop.hint")}</p>
      <div className="flex flex-col">
        {switches.map((row) => (
          <Fragment key={row.key}>
            <SwitchRow
              hint={row.reason ? t(row.reason) : t(`alerts.desktop.${row.key}.description`)}
              isSelected={row.shownOn}
              isDisabled={row.reason !== null}
              onChange={(on) => void change(row.key, on)}
            >
              {t(`alerts.desktop.${row.key}.title`)}
            </SwitchRow>
            <Separator />
          </Fragment>
        ))}
        <SwitchRow
          hint={t("alerts.desktop.autostart.description")}
          isSelected={autostart.enabled === true}
          isDisabled={autostart.enabled === null}
          onChange={autostart.change}
        >
          {t("alerts.desktop.autostart.title")}
        </SwitchRow>
      </div>
    </section>
  );
}

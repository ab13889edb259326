import { Button, Card } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { isWebAddress } from "@/calendar";
import { formatDuration } from "@/core/format";
import { BellIcon } from "@/core/ui";
import { openExternalUrl } from "@/core/host";
import { eventAnchorMs, msPerMinute } from "@/surfaces/schedule/schedule";
import { useDesktopAlerts } from "./useDesktopAlerts";

/**
 * Mounted by the signed-in layout, so the alert engine runs exactly while a user is signed in; shows the
 * meeting that a reminder announced until five minutes after its start.
 */
export function MeetingBanner() {
  const { t } = useTranslation();
  const { banner, dismiss, now } = useDesktopAlerts();
  if (!banner) return null;
  const d = eventAnchorMs(banner.event) - now;
  const text =
    d <= 0
      ? t("alerts.banner.startsNow")
      : t("alerts.banner.startsIn", { minutes: formatDuration(Math.ceil(d / msPerMinute)) });
  const joinUrl = banner.joinUrl !== null && isWebAddress(banner.joinUrl) ? banner.joinUrl : null;
  return (
    <div
      role="status"
      aria-live="polite"
      className="fixed top-4 right-4 z-50 w-80 max-w-[calc(100vw-2rem)]"
      data-testid="meeting-banner"
    >
      <Card className="shadow-lg">
        <Card.Content className="flex flex-col gap-3">
          <div className="flex items-start gap-3">
            <BellIcon className="mt-0.5 size-5 shrink-0 text-accent" />
            <div className="min-w-0">
              <p className="truncate font-semibold">{banner.event.title}</p>
              <p className="text-sm text-muted">{text}</p>
            </div>
          </div>
          <div className="flex justify-end gap-2">
            <Button size="sm" variant="tertiary" onPress={dismiss}>
              {t("alerts.banner.close")}
            </Button>
            {joinUrl && (
              <Button
                size="sm"
                onPress={() => {
                  dismiss();
                  void openExternalUrl(joinUrl);
                }}
              >
                {t("alerts.desktop.join")}
              </Button>
            )}
          </div>
        </Card.Content>
      </Card>
    </div>
  );
}

// What the tray shows, built from the next event, and the one call that hands it to the host.

import type { CalendarEvent, Translate } from "@/calendar";
import { appConfig } from "@/core/config";
import { formatTime } from "@/core/format";
import { invoke, type HostResult } from "@/core/host";
import { countdownText, meetingUrlOf, trayBadgeFor, truncateTitle, type TrayBadge } from "./schedule";

/** The argument `update` of the native command `tray_update`. */
export interface TrayUpdate {
  agendaLabel: string;
  openLabel: string;
  quitLabel: string;
  badge: TrayBadge | null;
  joinUrl: string | null;
  nextEnabled: boolean;
  nextLabel: string;
  title: string | null;
  tooltip: string;
}

type TrayEvent = Pick<CalendarEvent, "title" | "starts_at" | "meeting_url">;

export function buildTrayUpdate(
  event: TrayEvent | null,
  now: number,
  trayCountdown: boolean,
  t: Translate,
): TrayUpdate {
  const labels = {
    agendaLabel: t("alerts.desktop.agenda"),
    openLabel: t("alerts.desktop.open"),
    quitLabel: t("alerts.desktop.quit"),
  };
  if (!event) {
    return {
      ...labels,
      badge: null,
      joinUrl: null,
      nextEnabled: false,
      nextLabel: t("alerts.desktop.noEvents"),
      title: null,
      tooltip: appConfig.appName,
    };
  }
  const title = event.title;
  const start = new Date(event.starts_at).getTime();
  const countdown = countdownText(start, now);
  const joinUrl = meetingUrlOf(event);
  let tooltip = appConfig.appName;
  if (countdown === "now") tooltip = t("alerts.desktop.tooltipNow", { title });
  else if (countdown !== null) tooltip = t("alerts.desktop.tooltipNext", { countdown, title });
  const shownCountdown = countdown === "now" ? t("alerts.desktop.now") : countdown;
  return {
    ...labels,
    badge: trayCountdown ? trayBadgeFor(start, now, t("alerts.desktop.badgeNow")) : null,
    joinUrl,
    nextEnabled: true,
    nextLabel: t(joinUrl ? "alerts.desktop.nextJoin" : "alerts.desktop.nextItem", {
      time: formatTime(event.starts_at),
      title,
    }),
    title: trayCountdown && countdown !== null ? `${truncateTitle(title)} · ${shownCountdown}` : null,
    tooltip,
  };
}

/** Inside the desktop host only; elsewhere the call is skipped. */
export function updateTray(payload: TrayUpdate): Promise<HostResult<unknown>> {
  return invoke("tray_update", { update: payload });
}

// The alert engine of the signed-in main window: a 15-second clock that notices sleeps, the events of the
// coming four weeks, and on every change the due reminders, travel alerts, missed-reminder notices, the
// meeting banner, the tray and the wallpaper.

import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useEventsQuery, type CalendarEvent } from "@/calendar";
import { isDesktopHost } from "@/core/host";
import { selectDesktopAlerts, selectUser, useAppSelector } from "@/core/store";
import { eventAnchorMs, meetingUrlOf } from "@/surfaces/schedule/schedule";
import { useTraySync } from "@/surfaces/schedule/useTraySync";
import {
  bannerLifetimeMs,
  hourMs,
  pollingMs,
  tickMs,
  wakeGapMs,
  windowHoursAfter,
  windowHoursBefore,
} from "./constants";
import { fireAlert } from "./fireAlert";
import { alertInMainWindow, registerMeetingActions, showNotification } from "./notifications";
import { dueReminders, dueTravelAlerts, missedReminders } from "./reminders";
import { missedNoticeBody } from "./texts";
import { useWallpaperSync } from "./useWallpaperSync";

export interface MeetingBannerState {
  event: CalendarEvent;
  joinUrl: string | null;
}

export interface DesktopAlertsState {
  banner: MeetingBannerState | null;
  dismiss: () => void;
  now: number;
}

/** Keys of the alerts rung in this page: every mount shares them, so a reminder rings once per run. */
export const firedAlertKeys = new Set<string>();

/** The clock value, and the last tick before a sleep once a tick comes late. */
function useAlertClock(): { now: number; wake: number | null; clearWake: () => void } {
  const [now, setNow] = useState(() => Date.now());
  const [wake, setWake] = useState<number | null>(null);
  useEffect(() => {
    let previous = Date.now();
    const id = setInterval(() => {
      const tick = Date.now();
      if (tick - previous > wakeGapMs) setWake(previous);
      previous = tick;
      setNow(tick);
    }, tickMs);
    return () => clearInterval(id);
  }, []);
  const clearWake = useCallback(() => setWake(null), []);
  return { now, wake, clearWake };
}

function eventsWindow(now: number): { start: string; end: string } {
  const hourStart = Math.floor(now / hourMs) * hourMs;
  return {
    start: new Date(hourStart - windowHoursBefore * hourMs).toISOString(),
    end: new Date(hourStart + windowHoursAfter * hourMs).toISOString(),
  };
}

export function useDesktopAlerts(): DesktopAlertsState {
  const { t, i18n } = useTranslation();
  const language = i18n.language;
  const prefs = useAppSelector(selectDesktopAlerts);
  const user = useAppSelector(selectUser);
  const defaults = user?.notifications.reminder_minutes;
  const travelPush = user?.notifications.travel_push !== false;
  const { now, wake, clearWake } = useAlertClock();
  const hourStart = Math.floor(now / hourMs) * hourMs;
  const args = useMemo(() => eventsWindow(hourStart), [hourStart]);
  // Outside the desktop host only reminders read the events (no tray, no wallpaper there).
  const skip = !isDesktopHost() && !prefs.reminders;
  const { data, fulfilledTimeStamp, refetch } = useEventsQuery(args, { pollingInterval: pollingMs, skip });
  const [banner, setBanner] = useState<MeetingBannerState | null>(null);
  const refetchAsked = useRef<number | null>(null);
  // One refetch per wake, whatever the identity of the query's refetch function.
  const refetchNow = useRef(refetch);
  useEffect(() => {
    refetchNow.current = refetch;
  }, [refetch]);

  useEffect(() => {
    if (wake === null) return;
    refetchAsked.current = Date.now();
    void refetchNow.current();
  }, [wake]);

  useEffect(() => {
    if (!prefs.reminders || !data) return;
    for (const alert of dueReminders(data, defaults, now, firedAlertKeys)) {
      firedAlertKeys.add(alert.key);
      // The banner follows what this effect rang; the rung keys are not render state, so it cannot be derived.
      // eslint-disable-next-line react-hooks/set-state-in-effect
      setBanner({ event: alert.event, joinUrl: meetingUrlOf(alert.event) });
      void fireAlert(alert, prefs, t, language, false, now);
    }
    if (!travelPush) return;
    for (const alert of dueTravelAlerts(data, now, firedAlertKeys)) {
      firedAlertKeys.add(alert.key);
      void fireAlert(alert, prefs, t, language, true, now);
    }
  }, [data, now, prefs, language, defaults, travelPush, t]);

  useEffect(() => {
    const asked = refetchAsked.current;
    if (wake === null || !data || asked === null || (fulfilledTimeStamp ?? 0) < asked) return;
    clearWake();
    if (!prefs.reminders) return;
    const missed = missedReminders(data, defaults, wake, now, firedAlertKeys);
    for (const notice of missed) {
      for (const key of notice.keys) firedAlertKeys.add(key);
      const { event } = notice;
      void showNotification(
        event.title,
        missedNoticeBody(event, notice.started, now, t),
        meetingUrlOf(event),
        event,
      ).catch(alertInMainWindow);
    }
    const first = missed[0];
    // eslint-disable-next-line react-hooks/set-state-in-effect -- as above: it follows the notices just shown
    if (first) setBanner({ event: first.event, joinUrl: meetingUrlOf(first.event) });
  }, [wake, data, fulfilledTimeStamp, clearWake, prefs.reminders, defaults, now, t]);

  useEffect(() => registerMeetingActions(t("alerts.desktop.join")), [t]);
  useTraySync(data, now, prefs.trayCountdown, t);
  useWallpaperSync(data, now, prefs.wallpaper, t);

  const dismiss = useCallback(() => setBanner(null), []);
  const shown = banner && now < eventAnchorMs(banner.event) + bannerLifetimeMs ? banner : null;
  return { banner: shown, dismiss, now };
}

// One due alert: the notification first, then (when reading aloud is on) media pause and speech. Each
// failure is logged and the next step still runs.

import type { Translate } from "@/calendar";
import type { DesktopAlerts } from "@/core/store";
import { formatDuration, formatTime } from "@/core/format";
import { pauseMedia, speakAloud } from "@/extras";
import { meetingUrlOf } from "@/surfaces/schedule/schedule";
import type { ReminderAlert } from "./reminders";
import { alertTexts } from "./texts";
import { alertInMainWindow, showNotification } from "./notifications";

type VoicePrefs = Pick<DesktopAlerts, "speech" | "pauseMusic">;

export async function fireAlert(
  alert: ReminderAlert,
  prefs: VoicePrefs,
  t: Translate,
  language: string,
  travel = false,
  now = Date.now(),
): Promise<void> {
  const { event, minutesLeft } = alert;
  const texts = alertTexts(event, minutesLeft, now, t);
  const travelValues = {
    minutes: formatDuration(event.travel_minutes ?? minutesLeft),
    time: formatTime(event.starts_at),
    title: event.title,
  };
  try {
    if (travel)
      await showNotification(t("alerts.desktop.travelTitle"), t("alerts.desktop.travelBody", travelValues));
    else await showNotification(event.title, texts.body, meetingUrlOf(event), event);
  } catch (error) {
    console.error("Reminder notification failed", error);
    // Not seen on the desktop: the main window's banner shows the reminder instead.
    if (!travel) alertInMainWindow();
  }
  if (!prefs.speech) return;
  if (!travel && prefs.pauseMusic) {
    try {
      await pauseMedia();
    } catch (error) {
      console.warn("Pausing media failed", error);
    }
  }
  try {
    await speakAloud(travel ? t("alerts.speech.travel", travelValues) : texts.spoken, language);
  } catch (error) {
    console.error("Reading the reminder aloud failed", error);
  }
}

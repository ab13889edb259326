// The words of reminders, missed-reminder notices and the next-event wallpaper.

import { allDayDate, type CalendarEvent, type Translate } from "@/calendar";
import { formatDate, formatDuration, formatTime } from "@/core/format";
import { startOfDay, toZoneTime } from "@/core/time";
import type { WallpaperContent } from "@/extras";
import { meetingUrlOf, msPerDay } from "@/surfaces/schedule/schedule";

const shortDay: Intl.DateTimeFormatOptions = { day: "numeric", month: "short", weekday: "short" };
/** Minutes of lead from which a timed reminder names the day instead of counting minutes. */
const dayLeadMinutes = 1440;

export function capitalise(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** The event's day on the display zone's clock; an all-day event at noon of its own date. */
function eventDay(event: Pick<CalendarEvent, "all_day" | "starts_at">): Date {
  if (!event.all_day) return startOfDay(toZoneTime(event.starts_at));
  const noon = allDayDate(event.starts_at);
  noon.setHours(12);
  return startOfDay(noon);
}

export function alertDayLabel(
  event: Pick<CalendarEvent, "all_day" | "starts_at">,
  now: number,
  t: Translate,
): string {
  const day = eventDay(event);
  const k = Math.round((day.getTime() - startOfDay(toZoneTime(now)).getTime()) / msPerDay);
  if (k === 0) return t("alerts.desktop.dayToday");
  if (k === 1) return t("alerts.desktop.dayTomorrow");
  return t("alerts.desktop.dayOn", { date: formatDate(day, shortDay) });
}

export function alertTexts(
  event: CalendarEvent,
  minutesLeft: number,
  now: number,
  t: Translate,
): { body: string; spoken: string } {
  const title = event.title;
  const time = formatTime(event.starts_at);
  if (event.all_day) {
    const day = alertDayLabel(event, now, t);
    return {
      body: t("alerts.desktop.allDayBody", { day: capitalise(day) }),
      spoken: t("alerts.speech.allDay", { day, title }),
    };
  }
  if (minutesLeft >= dayLeadMinutes) {
    const day = alertDayLabel(event, now, t);
    return {
      body: t("alerts.desktop.reminderLater", { day: capitalise(day), time }),
      spoken: t("alerts.speech.later", { day, time, title }),
    };
  }
  const values = { minutes: formatDuration(minutesLeft), time };
  return {
    body: t(meetingUrlOf(event) ? "alerts.desktop.reminderJoin" : "alerts.desktop.reminderBody", values),
    spoken: t("alerts.speech.soon", { count: minutesLeft, title }),
  };
}

/** The notice after a sleep: an all-day event names its day; a timed one says it started or is coming. */
export function missedNoticeBody(event: CalendarEvent, started: boolean, now: number, t: Translate): string {
  if (event.all_day) return t("alerts.desktop.allDayBody", { day: capitalise(alertDayLabel(event, now, t)) });
  const time = formatTime(event.starts_at);
  return t(started ? "alerts.desktop.missedStarted" : "alerts.desktop.missedSoon", { time });
}

export function wallpaperContentFor(
  event: Pick<CalendarEvent, "title" | "all_day" | "starts_at" | "ends_at"> | null,
  now: number,
  t: Translate,
): WallpaperContent {
  const label = t("widgets.next");
  if (!event) return { label, title: t("alerts.desktop.wallpaper.empty"), when: null };
  const start = event.all_day ? allDayDate(event.starts_at) : toZoneTime(event.starts_at);
  const today = startOfDay(toZoneTime(now)).getTime() === startOfDay(start).getTime();
  const day = today ? t("widgets.today") : formatDate(start, shortDay);
  const range = event.all_day
    ? t("agenda.allDay")
    : `${formatTime(event.starts_at)} – ${formatTime(event.ends_at)}`;
  return { label, title: event.title, when: `${day} · ${range}` };
}

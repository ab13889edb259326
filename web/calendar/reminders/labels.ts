// How reminder lists read: lead labels for the defaults, relative and row labels for an event's list.

import { formatDate, formatDuration, formatNumber, formatTime } from "@/core/time/format";
import { minutesPerDay, daysPerWeek } from "./constants";
import {
  groupReminderRows,
  localDayNumber,
  minutesBetween,
  normalizeReminderMinutes,
  type ReminderAnchor,
  type ReminderRow,
} from "./model";

/** The translation function. */
export type Translate = (key: string, options?: Record<string, unknown>) => string;

/** A lead of the defaults list: whole days as days, anything else as a duration. */
export function reminderLeadLabel(minutes: number, t: Translate): string {
  if (minutes >= minutesPerDay && minutes % minutesPerDay === 0) {
    const days = minutes / minutesPerDay;
    return t("notifications.leadDays", { count: days, value: formatNumber(days) });
  }
  return formatDuration(minutes);
}

export function defaultRemindersSummary(list: unknown, t: Translate): string {
  const labels = normalizeReminderMinutes(list).map((m) => reminderLeadLabel(m, t));
  if (labels.length === 0) return t("notifications.reminderOff");
  const minutes =
    labels.length === 1
      ? labels[0]
      : `${labels.slice(0, -1).join(t("notifications.listSeparator"))}${t("notifications.listLast")}${labels[labels.length - 1]}`;
  return t("notifications.reminderOn", { minutes });
}

/** "Tue, Mar 3" (first letter upper case in either language). */
export function shortReminderDate(date: Date): string {
  return formatDate(date, { weekday: "short", day: "numeric", month: "short" });
}

export function reminderRelativeLabel(anchor: ReminderAnchor, at: Date, t: Translate): string {
  const days = localDayNumber(anchor.start) - localDayNumber(at);
  if (days >= 1) {
    if (days % daysPerWeek === 0) {
      const weeks = days / daysPerWeek;
      return t("events.reminders.weeksBefore", { count: weeks, value: formatNumber(weeks) });
    }
    return t("events.reminders.daysBefore", { count: days, value: formatNumber(days) });
  }
  if (anchor.allDay) return t("events.reminders.thatDay");
  const minutes = minutesBetween(anchor.start, at);
  if (minutes === 0) return t("events.reminders.atStart");
  return t("events.reminders.before", { duration: formatDuration(minutes) });
}

export function reminderRowLabel(anchor: ReminderAnchor, row: ReminderRow, t: Translate): string {
  if (row.kind === "daily") {
    return t("events.reminders.dailyRow", {
      count: row.minutes.length,
      from: shortReminderDate(row.from),
      to: shortReminderDate(row.to),
      time: row.time,
    });
  }
  return t("events.reminders.singleRow", {
    date: shortReminderDate(row.at),
    time: formatTime(row.at),
    relative: reminderRelativeLabel(anchor, row.at, t),
  });
}

export function remindersSummary(anchor: ReminderAnchor, list: unknown, t: Translate): string {
  return groupReminderRows(anchor, list)
    .map((row) => reminderRowLabel(anchor, row, t))
    .join(" · ");
}

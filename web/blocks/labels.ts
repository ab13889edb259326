// How a rule's calendars and blocks are written on its card.
import type { TFunction } from "i18next";
import type { BlockCalendar, CalendarBlockRule } from "@/blocks/api";

/** "Team · alex@example.com", the e-mail alone for a calendar without a name, or "Disconnected account". */
export function blockCalendarLabel(calendar: BlockCalendar, t: TFunction): string {
  if (calendar.account === null) return t("calendarBlocks.disconnected");
  return calendar.calendar_name
    ? `${calendar.calendar_name} · ${calendar.account.email}`
    : calendar.account.email;
}

export function blockShownTitle(rule: CalendarBlockRule, t: TFunction): string {
  if (rule.copy_title) return t("calendarBlocks.titleCopy");
  return rule.title ?? t("calendarBlocks.defaultTitle");
}

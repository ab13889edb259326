// Formatters in the current interface language.

import { currentLanguage } from "@/core/i18n/i18n";
import { toZoneTime } from "./zone";

const uiLanguage = currentLanguage;

export function formatNumber(value: number, options?: Intl.NumberFormatOptions): string {
  return new Intl.NumberFormat(uiLanguage(), options).format(value);
}

/** Time of day, numeric hour and two-digit minute. ISO text is an instant shown in the display zone. */
export function formatTime(value: Date | string): string {
  const date = typeof value === "string" ? toZoneTime(value) : value;
  return new Intl.DateTimeFormat(uiLanguage(), { hour: "numeric", minute: "2-digit" }).format(date);
}

/** A date with the caller's options, first character upper-cased (a leading Spanish weekday too). */
export function formatDate(date: Date, options?: Intl.DateTimeFormatOptions): string {
  const text = new Intl.DateTimeFormat(uiLanguage(), options).format(date);
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** 45 -> "45 min", 120 -> "2 h", 90 -> "1 h 30 min". */
export function formatDuration(minutes: number): string {
  if (minutes < 60) return `${formatNumber(minutes)} min`;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return rest === 0 ? `${formatNumber(hours)} h` : `${formatNumber(hours)} h ${formatNumber(rest)} min`;
}

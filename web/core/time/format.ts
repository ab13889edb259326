// Formatters in the current interface language.

import { currentLanguage } from "@/core/i18n/i18n";
import { toZoneTime, zoneNow } from "./zone";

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

/**
 * A date as it reads inside a sentence ("Tomorrow, Thursday, December 17", "Every week on Wednesday"): the
 * language's own case, so English names keep their capitals and Spanish ones stay lower case.
 */
export function formatDateInText(date: Date, options: Intl.DateTimeFormatOptions): string {
  return new Intl.DateTimeFormat(uiLanguage(), options).format(date);
}

/** Minutes as hours with at most one decimal: 700 -> "11.7 h", 420 -> "7 h" ("11,7 h" where decimals take a comma). */
export function formatHours(minutes: number): string {
  return `${formatNumber(minutes / 60, { maximumFractionDigits: 1 })} h`;
}

export type AmountUnit = "minutes" | "hours" | "days" | "weeks";

const singularUnits: Record<AmountUnit, string> = {
  minutes: "minute",
  hours: "hour",
  days: "day",
  weeks: "week",
};

/** An amount of a unit in words, singular for one: "1 hour", "10 minutes", "1 semana". */
export function formatAmount(amount: number, unit: AmountUnit): string {
  return new Intl.NumberFormat(uiLanguage(), {
    style: "unit",
    unit: singularUnits[unit],
    unitDisplay: "long",
  }).format(amount);
}

/**
 * A past moment of the display zone's clock: the time alone when it fell today, else its day and time, with
 * the year when it is not this year's ("Dec 15, 8:34 PM").
 */
export function formatMoment(iso: string, now: Date = zoneNow()): string {
  const date = toZoneTime(iso);
  if (date.toDateString() === now.toDateString()) return formatTime(date);
  return new Intl.DateTimeFormat(uiLanguage(), {
    day: "numeric",
    month: "short",
    ...(date.getFullYear() === now.getFullYear() ? {} : { year: "numeric" }),
    hour: "numeric",
    minute: "2-digit",
  }).format(date);
}

/** 45 -> "45 min", 120 -> "2 h", 90 -> "1 h 30 min". */
export function formatDuration(minutes: number): string {
  if (minutes < 60) return `${formatNumber(minutes)} min`;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return rest === 0 ? `${formatNumber(hours)} h` : `${formatNumber(hours)} h ${formatNumber(rest)} min`;
}

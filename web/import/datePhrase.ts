// Dates as people write them in Spanish or English, read from folded text against the caller's "now" (a
// wall-clock value of the display zone). Every result is a local midnight.

import { addDays, startOfDay } from "@/core/time/zone";
import { numberEnd, numberStart, wordAlternatives, wordEnd, wordStart } from "./phraseBounds";

/** Lower case without accents: "Mañana" reads "manana". */
export function foldPhrase(text: string): string {
  return text
    .toLowerCase()
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "");
}

/** Month words of folded text, January = 0. */
export const monthNumbers: Readonly<Record<string, number>> = {
  jan: 0, january: 0, ene: 0, enero: 0,
  feb: 1, february: 1, febrero: 1,
  mar: 2, march: 2, marzo: 2,
  apr: 3, april: 3, abr: 3, abril: 3,
  may: 4, mayo: 4,
  jun: 5, june: 5, junio: 5,
  jul: 6, july: 6, julio: 6,
  aug: 7, august: 7, ago: 7, agosto: 7,
  sep: 8, sept: 8, september: 8, septiembre: 8, setiembre: 8,
  oct: 9, october: 9, octubre: 9,
  nov: 10, november: 10, noviembre: 10,
  dec: 11, december: 11, dic: 11, diciembre: 11,
}; // prettier-ignore

/** Weekday words of folded text, Sunday = 0. */
export const weekdayNumbers: Readonly<Record<string, number>> = {
  sunday: 0, domingo: 0,
  monday: 1, lunes: 1,
  tuesday: 2, martes: 2,
  wednesday: 3, miercoles: 3,
  thursday: 4, jueves: 4,
  friday: 5, viernes: 5,
  saturday: 6, sabado: 6,
}; // prettier-ignore

/**
 * A calendar date at local midnight; null when the month or day is out of range or the date does not exist.
 * Without a year the date is this year's, or next year's once it has passed; a 29 February that moves to a
 * year without one is no date.
 */
export function resolveDate(month: number, day: number, now: Date, year?: number): Date | null {
  if (!Number.isInteger(month) || month < 0 || month > 11 || !Number.isInteger(day) || day < 1 || day > 31) {
    return null;
  }
  const today = startOfDay(now);
  const fullYear = year === undefined ? today.getFullYear() : year < 100 ? 2000 + year : year;
  const on = (y: number): Date | null => {
    const date = new Date(today.getTime());
    // setFullYear, not the constructor, so that years below 100 stay as written.
    date.setFullYear(y, month, day);
    return date.getMonth() === month && date.getDate() === day ? date : null;
  };
  const date = on(fullYear);
  if (date && year === undefined && date < today) return on(fullYear + 1);
  return date;
}

const months = wordAlternatives(Object.keys(monthNumbers));
const weekdays = wordAlternatives(Object.keys(weekdayNumbers));
const pattern = (source: string) => new RegExp(source, "u");

const isoDate = pattern(String.raw`${numberStart}(\d{4})-(\d{2})-(\d{2})${numberEnd}`);
// "/" may stand without a year; "-" needs one, so "3-4" stays a pair of numbers.
const numericDate = pattern(
  String.raw`${numberStart}(\d{1,2})(?:\/(\d{1,2})${numberEnd}(?:\/(\d{4}|\d{2})${numberEnd})?|-(\d{1,2})-(\d{4}|\d{2})${numberEnd})`,
);
const yearAfter = String.raw`(?:\s*,\s*|\s+(?:del?\s+)?)(\d{4})${numberEnd}`;
const dayFirst = pattern(
  String.raw`${numberStart}(\d{1,2})${numberEnd}\s*(?:de\s+)?(${months})${wordEnd}\.?(?:${yearAfter})?`,
);
const monthFirst = pattern(
  String.raw`${wordStart}(${months})${wordEnd}\.?\s*(\d{1,2})${numberEnd}(?:(?:st|nd|rd|th)${wordEnd})?(?:(?:\s*,\s*|\s+)(\d{4})${numberEnd})?`,
);
const dayAfterTomorrow = pattern(
  String.raw`${wordStart}(?:pasado\s+manana|day\s+after\s+tomorrow)${wordEnd}`,
);
// "la mañana", "esta mañana" and "por la mañana" are the morning, not tomorrow.
const tomorrow = pattern(
  String.raw`${wordStart}(?:tomorrow|(?<!${wordStart}(?:la|esta|por)\s)manana)${wordEnd}`,
);
const today = pattern(String.raw`${wordStart}(?:hoy|today|tonight|esta\s+noche|esta\s+tarde)${wordEnd}`);
const weekday = pattern(String.raw`${wordStart}(?:(next|proximo)\s+)?(${weekdays})${wordEnd}`);

const optionalNumber = (text: string | undefined) => (text === undefined ? undefined : Number(text));

/** The date a folded text names, by the first rule that matches anywhere in it; null when none does. */
export function parseDatePhrase(folded: string, now: Date): Date | null {
  let match = isoDate.exec(folded);
  if (match) return resolveDate(Number(match[2]) - 1, Number(match[3]), now, Number(match[1]));

  match = numericDate.exec(folded);
  if (match) {
    let day = Number(match[1]);
    let month = Number(match[2] ?? match[4]);
    if (month > 12 && day <= 12) [day, month] = [month, day];
    const date = resolveDate(month - 1, day, now, optionalNumber(match[3] ?? match[5]));
    // The one rule that gives way: "13/14" may sit beside a date the later rules read.
    if (date) return date;
  }

  match = dayFirst.exec(folded);
  if (match)
    return resolveDate(monthNumbers[match[2] ?? ""] ?? -1, Number(match[1]), now, optionalNumber(match[3]));

  match = monthFirst.exec(folded);
  if (match)
    return resolveDate(monthNumbers[match[1] ?? ""] ?? -1, Number(match[2]), now, optionalNumber(match[3]));

  const midnight = startOfDay(now);
  if (dayAfterTomorrow.test(folded)) return addDays(midnight, 2);
  if (tomorrow.test(folded)) return addDays(midnight, 1);
  if (today.test(folded)) return midnight;

  match = weekday.exec(folded);
  if (match) {
    const ahead = ((weekdayNumbers[match[2] ?? ""] ?? 0) - midnight.getDay() + 7) % 7;
    return addDays(midnight, ahead === 0 && match[1] ? 7 : ahead);
  }
  return null;
}

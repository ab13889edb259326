// Times of day and time ranges as people write them in Spanish or English, read from folded text.

import { numberEnd, numberStart, wordEnd, wordStart } from "./phraseBounds";

export interface TimeOfDay {
  hours: number;
  minutes: number;
}

export interface TimePhrase {
  start: TimeOfDay;
  end: TimeOfDay | null;
}

type Meridiem = "am" | "pm";
/** A written suffix or day period: "am"/"pm" change the hour; "h", "hr" and "hrs" only mark a time. */
type Marker = Meridiem | "mark" | null;

/** Hours 1 to 6 written without a suffix, a day period or a leading zero are afternoon hours. */
export const afternoonHours = { first: 1, last: 6 } as const;
/** How far after a time a day period ("de la tarde") is looked for. */
export const dayPeriodWindow = 24;

// "am"/"pm" with optional full stops and one optional space between the letters, or "h"/"hr"/"hrs"; one
// optional space may stand between the number and the suffix. The suffix is a whole word: "5 amigos" is no 5 am.
const suffix = String.raw`\s?(?:a\.?\s?m\.?|p\.?\s?m\.?|hrs|hr|h)${wordEnd}`;
const hours = String.raw`(\d{1,2})${numberEnd}`;
const clock = String.raw`${hours}(?::(\d{2})${numberEnd})?`;
const rangeSeparator = String.raw`\s*(?:-|–|—|${wordStart}(?:a|to|hasta|until)${wordEnd})\s*(?:las\s+)?`;
const pattern = (source: string) => new RegExp(source, "u");

const range = pattern(String.raw`${numberStart}${clock}(${suffix})?${rangeSeparator}${clock}(${suffix})?`);
const colonTime = pattern(String.raw`${numberStart}${hours}:(\d{2})${numberEnd}(${suffix})?`);
const suffixedHour = pattern(String.raw`${numberStart}${hours}(${suffix})`);
const spokenHour = pattern(String.raw`${wordStart}(?:a\s+las|a\s+la|at)\s+(\d{1,2})(?![\d:])`);
const dayPeriod = pattern(
  String.raw`${wordStart}(?:de\s+la|en\s+la|por\s+la|in\s+the)\s+(tarde|noche|afternoon|evening|manana|morning)`,
);
const letterOrDigit = /[\p{L}\p{N}]/u;

function markerOf(written: string | undefined): Marker {
  if (written === undefined) return null;
  const letters = written.replace(/[^a-z]/g, "");
  return letters === "am" || letters === "pm" ? letters : "mark";
}

/** The day period in the characters after `end`, as the meridiem it stands for. */
function dayPeriodAfter(folded: string, end: number): Meridiem | null {
  const match = dayPeriod.exec(folded.slice(end, end + dayPeriodWindow));
  if (!match) return null;
  // The window may cut a longer word ("tardeada") short; the word must end where the text says it does.
  if (letterOrDigit.test(folded.charAt(end + match.index + match[0].length))) return null;
  return match[1] === "manana" || match[1] === "morning" ? "am" : "pm";
}

function timeOf(hoursText: string, minutesText: string | undefined, marker: Marker): TimeOfDay | null {
  let h = Number(hoursText);
  const minutes = minutesText === undefined ? 0 : Number(minutesText);
  if (marker === "pm" && h < 12) h += 12;
  if (marker === "am" && h === 12) h = 0;
  return h <= 23 && minutes <= 59 ? { hours: h, minutes } : null;
}

function assumeAfternoon(time: TimeOfDay, hoursText: string): TimeOfDay {
  const afternoon =
    hoursText.length === 1 && time.hours >= afternoonHours.first && time.hours <= afternoonHours.last;
  return afternoon ? { hours: time.hours + 12, minutes: time.minutes } : time;
}

const minutesOf = (time: TimeOfDay) => time.hours * 60 + time.minutes;

function readRange(folded: string): TimePhrase | null {
  const match = range.exec(folded);
  if (!match) return null;
  const [, firstHours = "", firstMinutes, firstSuffix, secondHours = "", secondMinutes, secondSuffix] = match;
  const firstMarker = markerOf(firstSuffix);
  const secondMarker = markerOf(secondSuffix) ?? dayPeriodAfter(folded, match.index + match[0].length);
  const isRange =
    firstMinutes !== undefined ||
    secondMinutes !== undefined ||
    firstMarker !== null ||
    secondMarker !== null;
  if (!isRange) return null;
  const end = timeOf(secondHours, secondMinutes, secondMarker);
  let start = timeOf(firstHours, firstMinutes, firstMarker);
  if (firstMarker === null && secondMarker === "pm" && end) {
    // "3-5pm" is 15:00-17:00, but "11-1pm" starts at 11:00.
    const asPm = timeOf(firstHours, firstMinutes, "pm");
    if (asPm && minutesOf(asPm) < minutesOf(end)) start = asPm;
  }
  if (!start) return null;
  if (firstMarker !== null || secondMarker !== null) return { start, end };
  return { start: assumeAfternoon(start, firstHours), end: end && assumeAfternoon(end, secondHours) };
}

interface SingleTime {
  at: number;
  time: TimeOfDay;
}

function readSingle(folded: string, found: RegExpExecArray | null, minutes: boolean): SingleTime | null {
  if (!found) return null;
  const hoursText = found[1] ?? "";
  const minutesText = minutes ? found[2] : undefined;
  const suffixText = minutes ? found[3] : found[2];
  const marker = markerOf(suffixText) ?? dayPeriodAfter(folded, found.index + found[0].length);
  const time = timeOf(hoursText, minutesText, marker);
  if (!time) return null;
  // Where the hour stands, so that "at 9pm" is read by the suffix pattern, not as "at 9".
  const at = found.index + found[0].search(/\d/);
  return { at, time: marker === null ? assumeAfternoon(time, hoursText) : time };
}

/** The time, or time range, a folded text names; null when it names none. */
export function parseTimePhrase(folded: string): TimePhrase | null {
  const asRange = readRange(folded);
  if (asRange) return asRange;
  // In pattern order, so that at one position the earlier pattern wins.
  const candidates = [
    readSingle(folded, colonTime.exec(folded), true),
    readSingle(folded, suffixedHour.exec(folded), false),
    readSingle(folded, spokenHour.exec(folded), false),
  ];
  let best: SingleTime | null = null;
  for (const candidate of candidates) if (candidate && (!best || candidate.at < best.at)) best = candidate;
  return best && { start: best.time, end: null };
}

// The free time as a text to paste into a message, written in the recipient's wall clock.
import { msPerMinute, zoneOffsetMinutes } from "@/core/time";
import type { AvailabilityFormat } from "./options";

const msPerDay = 86_400_000;

export interface FreeRange {
  starts_at: string;
  ends_at: string;
}

export interface AvailabilityTextInput {
  slots: readonly FreeRange[];
  /** The recipient's zone. */
  zone: string;
  format: AvailabilityFormat;
  /** The interface language, "es-MX" or "en-US". */
  language: string;
  texts: {
    heading: string;
    empty: string;
    /** Present when the booking link is to be added. */
    booking?: string | undefined;
  };
}

/** Milliseconds whose UTC fields are the zone's wall clock at `instant`. */
function wallClockMs(instant: number, zone: string): number {
  return instant + zoneOffsetMinutes(instant, zone) * msPerMinute;
}

const isSpanish = (language: string) => language.toLowerCase().startsWith("es");

function withoutPunctuation(text: string): string {
  return text.replace(/[.,]/g, "");
}

function capitalised(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

function dayLabel(day: number, language: string): string {
  const part = (options: Intl.DateTimeFormatOptions) =>
    withoutPunctuation(new Intl.DateTimeFormat(language, { ...options, timeZone: "UTC" }).format(day));
  const weekday = capitalised(part({ weekday: "short" }));
  const date = new Date(day).getUTCDate();
  if (isSpanish(language)) return `${weekday} ${date} ${part({ month: "short" }).toLowerCase()}`;
  return `${weekday} ${capitalised(part({ month: "short" }))} ${date}`;
}

// Newer date libraries put a narrow no-break space (U+202F) before AM/PM, older ones a plain blank. The
// text is written with a plain blank either way: it is pasted into messages, where the narrow space can
// show as a box, and it reads the same whichever web view made it.
function plainBlanks(text: string): string {
  return text.replace(/[\u202f\u00a0]/g, " ");
}

function timeText(wallMs: number, language: string, isEnd: boolean): string {
  const at = new Date(wallMs);
  if (isSpanish(language)) {
    if (isEnd && wallMs % msPerDay === 0) return "24:00";
    return `${at.getUTCHours()}:${String(at.getUTCMinutes()).padStart(2, "0")}`;
  }
  const text = new Intl.DateTimeFormat(language, {
    hour: "numeric",
    minute: "2-digit",
    timeZone: "UTC",
  }).format(at);
  return plainBlanks(text);
}

/** Whole hours lose their ":00" (9:00–13:30 → 9–13:30, 5:00 PM → 5 PM). */
function compactTime(text: string): string {
  return text.replace(/:00(?!\d)/g, "");
}

/** The ranges in the zone's wall clock, cut at its midnights, grouped by day in ascending order. */
function piecesByDay(slots: readonly FreeRange[], zone: string): Map<number, [number, number][]> {
  const days = new Map<number, [number, number][]>();
  for (const slot of slots) {
    let start = wallClockMs(Date.parse(slot.starts_at), zone);
    const end = wallClockMs(Date.parse(slot.ends_at), zone);
    while (start < end) {
      const day = Math.floor(start / msPerDay) * msPerDay;
      const pieceEnd = Math.min(end, day + msPerDay);
      const pieces = days.get(day) ?? [];
      pieces.push([start, pieceEnd]);
      days.set(day, pieces);
      start = pieceEnd;
    }
  }
  return new Map([...days].sort(([a], [b]) => a - b));
}

export function formatAvailabilityText({
  slots,
  zone,
  format,
  language,
  texts,
}: AvailabilityTextInput): string {
  const booking = texts.booking ? `\n\n${texts.booking}` : "";
  const days = piecesByDay(slots, zone);
  if (days.size === 0) return `${texts.empty}${booking}`;
  const time = (ms: number, isEnd: boolean) => {
    const text = timeText(ms, language, isEnd);
    return format === "compact" ? compactTime(text) : text;
  };
  const lines = [...days].map(([day, pieces]) => ({
    label: dayLabel(day, language),
    ranges: pieces.map(([s, e]) => `${time(s, false)}–${time(e, true)}`).join(", "),
  }));
  const body =
    format === "list"
      ? [texts.heading, ...lines.map((l) => `• ${l.label}: ${l.ranges}`)].join("\n")
      : `${texts.heading} ${lines.map((l) => `${l.label} ${l.ranges}`).join(" · ")}`;
  return `${body}${booking}`;
}

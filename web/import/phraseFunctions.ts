// Text, e-mail and date phrases to drafts, and a draft to the event form's route state: the small forms
// the import host needs until the full readers take their place behind these same names.
import type { EventFormState } from "@/calendar";
import { cleanDraftTitle, type EventDraft } from "./draft";
import { findMeetingLink } from "./meetingLink";

export interface WhenResult {
  allDay: boolean;
  start: Date | null;
  end: Date | null;
}

type NewEventState = Exclude<EventFormState, { event: unknown }>;
/** The form's state for a new event; without `start` the form proposes its own time. */
export type DraftFormState = Omit<NewEventState, "start"> & { start?: string };

const fold = (text: string) =>
  text
    .toLowerCase()
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "");

function dateOf(text: string, now: Date): Date | null {
  const iso = /(\d{4})-(\d{2})-(\d{2})/.exec(text);
  if (iso) {
    const [y, m, d] = [Number(iso[1]), Number(iso[2]), Number(iso[3])];
    const date = new Date(y, m - 1, d);
    return date.getMonth() === m - 1 ? date : null;
  }
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  if (/\b(tomorrow|manana)\b/.test(text)) return new Date(today.getTime() + 86_400_000);
  if (/\b(today|hoy)\b/.test(text)) return today;
  return null;
}

function timeOf(text: string): { hours: number; minutes: number } | null {
  const match = /\b(\d{1,2})(?::(\d{2}))?\s*(am|pm)\b|\b(\d{1,2}):(\d{2})\b/.exec(text);
  if (!match) return null;
  let hours = Number(match[1] ?? match[4]);
  const minutes = Number(match[2] ?? match[5] ?? "0");
  if (match[3] === "pm" && hours < 12) hours += 12;
  if (match[3] === "am" && hours === 12) hours = 0;
  return hours <= 23 && minutes <= 59 ? { hours, minutes } : null;
}

export function parseWhen(text: string, now: Date): WhenResult {
  const folded = fold(text);
  const date = dateOf(folded, now);
  const time = timeOf(folded);
  if (!time) return { allDay: date !== null, start: date, end: null };
  const day = date ?? new Date(now.getFullYear(), now.getMonth(), now.getDate());
  const start = new Date(day.getFullYear(), day.getMonth(), day.getDate(), time.hours, time.minutes);
  if (!date && start <= now) start.setDate(start.getDate() + 1);
  return { allDay: false, start, end: null };
}

export function textToDraft(text: string, now: Date): EventDraft {
  const lines = text
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line !== "");
  const subject = lines.map((line) => /^(?:subject|asunto|tema)\s*:\s*(.*)$/i.exec(line)?.[1]).find(Boolean);
  const title = cleanDraftTitle(subject ?? lines.find((line) => !/^https?:\/\/\S+$/i.test(line)) ?? "");
  const location = lines
    .map((line) => /^(?:location|lugar|where)\s*:\s*(.*)$/i.exec(line)?.[1])
    .find(Boolean);
  const fromTitle = parseWhen(title, now);
  const when = fromTitle.start ? fromTitle : parseWhen(lines.join("\n"), now);
  return { ...when, title, location: location?.trim() ?? null, meetingUrl: findMeetingLink(text) };
}

const namedReferences: Record<string, string> = {
  amp: "&",
  apos: "'",
  gt: ">",
  lt: "<",
  quot: '"',
  nbsp: " ",
};

export function htmlToText(html: string): string {
  return html
    .replace(/<(style|script|head)\b[^>]*>[\s\S]*?<\/\1\s*>/gi, "")
    .replace(/<br\b[^>]*>|<\/(?:p|div|li|tr|h[1-6]|title)\s*>/gi, "\n")
    .replace(/<[^>]*>/g, "")
    .replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (whole, ref: string) => {
      if (ref.startsWith("#")) {
        const code = ref[1] === "x" || ref[1] === "X" ? parseInt(ref.slice(2), 16) : Number(ref.slice(1));
        return String.fromCodePoint(code);
      }
      return namedReferences[ref.toLowerCase()] ?? whole;
    })
    .replace(/[ \t]+/g, " ")
    .replace(/\n(?:\s*\n)+/g, "\n")
    .trim();
}

export function emailToDrafts(message: string, now: Date): EventDraft[] {
  const text = message.replace(/\r\n?/g, "\n");
  const blank = /\n[ \t]*\n/.exec(text);
  const headers = blank ? text.slice(0, blank.index) : text;
  const body = blank ? text.slice(blank.index + blank[0].length) : "";
  const subject = /^subject:[ \t]*(.*)$/im.exec(headers.replace(/\n[ \t]+/g, " "))?.[1] ?? "";
  return [textToDraft(`Subject: ${subject}\n${body}`, now)];
}

export function draftToFormState(draft: EventDraft, convert: (date: Date) => string): DraftFormState {
  const address = draft.meetingUrl;
  const place = draft.location ?? "";
  const location =
    address && !place.includes(address) ? (place ? `${place} \u00b7 ${address}` : address) : place;
  return {
    allDay: draft.allDay,
    ...(draft.start ? { start: convert(draft.start) } : {}),
    ...(draft.end && !draft.allDay ? { end: convert(draft.end) } : {}),
    ...(location ? { location } : {}),
    ...(draft.title ? { title: draft.title } : {}),
    ...(address ? { withMeeting: false } : {}),
  };
}

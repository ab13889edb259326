// What a link in the program's own scheme, or a calendar-subscription link, asks for. Pure: the display
// zone is the only outside state read (for links that name an instant).
import { toZoneTime } from "@/core/time/zone";
import type { EventDraft } from "@/import/draft";

export const calendarViews = ["agenda", "day", "month", "week", "year"] as const;
export type CalendarLinkView = (typeof calendarViews)[number];

export type ToolLink =
  | { kind: "new-event"; draft: EventDraft; withMeeting: boolean | null }
  | { kind: "open"; date: string | null; view: CalendarLinkView | null }
  | { kind: "availability" }
  | { kind: "search"; query: string }
  | { kind: "subscribe"; url: string };

export const linkLimits = { address: 2048, location: 300, title: 200, query: 100 } as const;

/** Host and path without their leading and trailing "/": ‘tembrio://new/’ and ‘tembrio:new’ are "new". */
export function linkRoute(url: URL): string {
  return `${url.host}${url.pathname}`.replace(/^\/+|\/+$/g, "");
}

/** White space collapsed and trimmed; an empty or over-long value is no value (never cut). */
export function cleanLinkText(value: string | null, limit: number): string | null {
  if (value === null) return null;
  const cleaned = value.replace(/\s+/g, " ").trim();
  return cleaned === "" || cleaned.length > limit ? null : cleaned;
}

export function readLinkFlag(value: string | null): boolean | null {
  const flag = value?.trim().toLowerCase();
  if (flag === "1" || flag === "true" || flag === "yes") return true;
  if (flag === "0" || flag === "false" || flag === "no") return false;
  return null;
}

export interface LinkDate {
  /** A display-zone wall-clock value. */
  wall: Date;
  dateOnly: boolean;
}

const linkDatePattern =
  /^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?(Z|[+-]\d{2}:?\d{2})?)?$/;

function zoneOffsetMinutes(zone: string): number {
  if (zone === "Z") return 0;
  const digits = zone.slice(1).replace(":", "");
  const minutes = Number(digits.slice(0, 2)) * 60 + Number(digits.slice(2));
  return zone.startsWith("-") ? -minutes : minutes;
}

/** A link's date, with an optional time and zone; a date that does not exist is none. */
export function parseLinkDate(value: string | null): LinkDate | null {
  const match = value === null ? null : linkDatePattern.exec(value.trim());
  if (!match) return null;
  const [year, month, day] = [match[1], match[2], match[3]].map(Number) as [number, number, number];
  const calendarDay = new Date(Date.UTC(year, month - 1, day));
  if (calendarDay.getUTCFullYear() !== year || calendarDay.getUTCMonth() !== month - 1) return null;
  if (match[4] === undefined) return { wall: new Date(year, month - 1, day), dateOnly: true };
  const [hour, minute, second] = [match[4], match[5], match[6] ?? "0"].map(Number) as [
    number,
    number,
    number,
  ];
  if (hour > 23 || minute > 59 || second > 59) return null;
  const zone = match[8];
  if (zone === undefined)
    return { wall: new Date(year, month - 1, day, hour, minute, second), dateOnly: false };
  const fraction = Number((match[7] ?? "0").padEnd(3, "0"));
  const instant =
    Date.UTC(year, month - 1, day, hour, minute, second, fraction) - zoneOffsetMinutes(zone) * 60_000;
  return { wall: toZoneTime(instant), dateOnly: false };
}

function webAddress(value: string | null): string | null {
  const text = value?.trim() ?? "";
  if (text === "" || text.length > linkLimits.address) return null;
  try {
    const url = new URL(text);
    return (url.protocol === "http:" || url.protocol === "https:") && url.host !== "" ? url.href : null;
  } catch {
    return null;
  }
}

function newEventLink(query: URLSearchParams): ToolLink {
  const start = parseLinkDate(query.get("start"));
  const end = parseLinkDate(query.get("end"));
  const allDay = readLinkFlag(query.get("allDay")) ?? start?.dateOnly ?? false;
  return {
    kind: "new-event",
    draft: {
      start: start?.wall ?? null,
      end: start && end && end.wall.getTime() > start.wall.getTime() ? end.wall : null,
      allDay: start ? allDay : false,
      title: cleanLinkText(query.get("title"), linkLimits.title) ?? "",
      location: cleanLinkText(query.get("location"), linkLimits.location),
      meetingUrl: webAddress(query.get("url")),
    },
    withMeeting: readLinkFlag(query.get("meeting")),
  };
}

function linkDay(value: string | null): string | null {
  const text = value?.trim() ?? null;
  const date = text !== null && /^\d{4}-\d{2}-\d{2}$/.test(text) ? parseLinkDate(text) : null;
  return date ? text : null;
}

function linkView(value: string | null): CalendarLinkView | null {
  const view = value?.trim().toLowerCase();
  return calendarViews.find((v) => v === view) ?? null;
}

export function parseToolLink(url: URL): ToolLink | null {
  if (url.protocol === "webcal:" || url.protocol === "webcals:") {
    const ok = url.host !== "" && url.href.length <= linkLimits.address && !/\s/.test(url.href);
    return ok ? { kind: "subscribe", url: url.href } : null;
  }
  if (url.protocol !== "tembrio:") return null;
  const query = url.searchParams;
  switch (linkRoute(url)) {
    case "new":
      return newEventLink(query);
    case "open":
      return { kind: "open", date: linkDay(query.get("date")), view: linkView(query.get("view")) };
    case "availability":
      return { kind: "availability" };
    case "search":
      return { kind: "search", query: cleanLinkText(query.get("q"), linkLimits.query) ?? "" };
    default:
      return null;
  }
}

// What the event page derives from its event: the time line, who may change it, the reply and the shared text.

import { formatDate, formatTime } from "@/core/time/format";
import { eventWallClockRange } from "@/calendar/model/allDay";
import { isChangeableEvent } from "@/calendar/model/providers";
import type { CalendarEvent, EventDetailsRecord, GuestResponse } from "@/calendar/model/records";

type Translate = (key: string, options?: Record<string, unknown>) => string;

/** The longest message sent with a reply. */
export const rsvpCommentLimit = 500;

/** The reply message as sent: trimmed and cut to 500 characters; nothing when that leaves it empty. */
export function normalizeRsvpComment(text: string): string | undefined {
  const cut = Array.from(text.trim()).slice(0, rsvpCommentLimit).join("");
  return cut === "" ? undefined : cut;
}

export type RsvpAnswer = Exclude<GuestResponse, "pending">;

export const rsvpAnswers: readonly RsvpAnswer[] = ["accepted", "tentative", "declined"];

/** The pressed answer: none while the reply is pending. */
export function currentRsvpAnswer(myResponse: GuestResponse | null): RsvpAnswer | null {
  return myResponse === "accepted" || myResponse === "tentative" || myResponse === "declined"
    ? myResponse
    : null;
}

/**
 * "Tuesday, March 3 · 4:00 PM – 5:00 PM", or "· All day". An all-day event's date is its own calendar date,
 * never moved through a time zone.
 */
export function eventTimeLine(
  event: Pick<CalendarEvent, "all_day" | "starts_at" | "ends_at">,
  t: Translate,
): string {
  const day = formatDate(eventWallClockRange(event).start, {
    weekday: "long",
    day: "numeric",
    month: "long",
  });
  const when = event.all_day
    ? t("calendars.allDay")
    : `${formatTime(event.starts_at)} – ${formatTime(event.ends_at)}`;
  return `${day} · ${when}`;
}

/** Read-only events and generated blocks cannot be changed here; the rest only by those the provider lets. */
export function eventPermissions(
  event: CalendarEvent,
  details: EventDetailsRecord | undefined,
): { writable: boolean; mayEdit: boolean } {
  const writable = isChangeableEvent(event);
  return { writable, mayEdit: writable && (details?.can_edit ?? false) };
}

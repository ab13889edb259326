import { formatDate, formatTime } from "@/core/time/format";
import type { EventDraft } from "@/import/draft";

/** "Mon, Mar 10 · 9:00 AM" for a timed draft, the day alone for an all-day one, nothing without a start. */
export function describeDraftTime(draft: EventDraft): string | null {
  if (!draft.start) return null;
  const day = formatDate(draft.start, { weekday: "short", day: "numeric", month: "short" });
  return draft.allDay ? day : `${day} · ${formatTime(draft.start)}`;
}

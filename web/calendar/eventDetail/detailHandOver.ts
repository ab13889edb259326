import type { CalendarEvent } from "@/calendar/model/records";

/**
 * An edit opened from an event's page returns to that page instead of stacking a second page over it:
 * a stacked page would leave the old copy one Back away, and after a delete, the deleted event. The saved
 * record waits here, under the history entry of the page it returns to; that page then shows it.
 */
let waiting: { entry: string; event: CalendarEvent } | undefined;

export function handOverToDetail(entry: string, event: CalendarEvent): void {
  waiting = { entry, event };
}

/** The record saved for the page at this history entry, if an edit opened from it has just saved. */
export function handedOver(entry: string): CalendarEvent | undefined {
  return waiting?.entry === entry ? waiting.event : undefined;
}

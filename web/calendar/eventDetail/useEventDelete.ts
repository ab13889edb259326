// The event page's delete action; the calendars page's confirmation serves it once it is there.
import type { CalendarEvent } from "@/calendar/model/records";

export interface EventDelete {
  confirmDelete(event: CalendarEvent, onDone?: () => void): void;
  isDeleting: boolean;
}

export function useEventDelete(): EventDelete {
  return { confirmDelete: () => {}, isDeleting: false };
}

// The event page's delete action: the calendars page's confirmation, once that page is part of the build.
// Until then there is no delete action, so the page offers none.
import type { CalendarEvent } from "@/calendar/model/records";

export interface EventDelete {
  confirmDelete(event: CalendarEvent, onDone?: () => void): void;
  isDeleting: boolean;
}

export function useEventDelete(): EventDelete | null {
  return null;
}

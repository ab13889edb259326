// Records the calendar pages read from the service and bodies they write to it. The service's records
// have one home, beside the endpoints that carry them; this module adds what only the calendar pages use.

import type { AttendeeResponse, CalendarEvent, ChangeScope } from "@/calendar/api/types";

export type {
  Attendee,
  CalendarEvent,
  Contact,
  EventAccount,
  EventDetailsRecord,
  EventPayload,
  Provider,
  Recurrence,
  RecurrenceFreq,
  WeekdayCode,
} from "@/calendar/api/types";

export type GuestResponse = AttendeeResponse;

/** Colours of the component kit in which each guest answer is shown. */
export const responseColors: Record<GuestResponse, "success" | "warning" | "danger" | "default"> = {
  accepted: "success",
  tentative: "warning",
  declined: "danger",
  pending: "default",
};

/** Route state of "/events/new": an event to edit, or the fields of a new one. */
export type EventFormState =
  | { event: CalendarEvent }
  | {
      event?: undefined;
      /** Absent: the form proposes the next full hour. */
      start?: string;
      /** Used only when later than `start`. */
      end?: string;
      title?: string;
      allDay?: boolean;
      location?: string;
      withMeeting?: boolean;
    };

export type EventScope = ChangeScope;

// The body of createEvent (and, without the account, of updateEvent) from the form's values.

import { toApiTime } from "@/core/time/zone";
import { allDayEndDate, localDateText } from "./allDay";
import type { EventPayload } from "./records";

export interface EventFormValues {
  accountId: number;
  allDay: boolean;
  /** Guest addresses as `parseGuestEmails` returns them. */
  attendees: string[];
  /** Wall-clock date-times of the display zone. */
  start: Date;
  end: Date;
  location: string;
  timezone: string;
  title: string;
  travelMinutes: number | null;
  withMeeting: boolean;
}

export function buildEventPayload(form: EventFormValues): EventPayload {
  const location = form.location.trim();
  const common = {
    attendees: [...form.attendees],
    calendar_account_id: form.accountId,
    location: location === "" ? null : location,
    timezone: form.timezone,
    title: form.title.trim(),
  };
  if (form.allDay) {
    // A span of several days (an edited multi-day event) is kept; otherwise the event takes its one day.
    return {
      all_day: true,
      ...common,
      starts_at: localDateText(form.start),
      ends_at: localDateText(allDayEndDate(form.start, form.end)),
      travel_minutes: null,
      with_meeting: false,
    };
  }
  return {
    all_day: false,
    ...common,
    starts_at: toApiTime(form.start),
    ends_at: toApiTime(form.end),
    travel_minutes: form.travelMinutes,
    with_meeting: form.withMeeting,
  };
}

/** The update body: an event never changes account. */
export function updatePayloadOf(payload: EventPayload): Omit<EventPayload, "calendar_account_id"> {
  const { calendar_account_id: _dropped, ...rest } = payload;
  return rest;
}

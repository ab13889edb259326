// Records the calendar pages read from the service and bodies they write to it.

import type { ReminderMinutes } from "../reminders/constants";

export type Provider = "google" | "microsoft" | "icloud" | "ics" | "device";

export interface EventAccount {
  id: number;
  email: string;
  provider: Provider;
  /** "#" and six hexadecimal digits. */
  color: string;
}

export interface CalendarEvent {
  id: number;
  title: string;
  /** Timed: an instant. All-day: the first ten characters are the calendar date. */
  starts_at: string;
  /** Timed: an instant. All-day: exclusive end date; one not after the start counts as start + 1 day. */
  ends_at: string;
  all_day: boolean;
  location: string | null;
  account: EventAccount;
  meeting_url: string | null;
  web_url: string | null;
  recurring: boolean;
  /** null or absent: the user's defaults apply. */
  reminder_minutes?: ReminderMinutes | null;
  travel_minutes: number | null;
  share_url: string | null;
  is_organizer?: boolean;
}

export type GuestResponse = "accepted" | "tentative" | "declined" | "pending";

export interface Attendee {
  email: string;
  name: string | null;
  response: GuestResponse;
}

export interface EventDetailsRecord {
  can_edit: boolean;
  has_meeting: boolean;
  /** null: the user organises the event. */
  my_response: GuestResponse | null;
  attendees: Attendee[];
}

/** Colours of the component kit in which each guest answer is shown. */
export const responseColors: Record<GuestResponse, "success" | "warning" | "danger" | "default"> = {
  accepted: "success",
  tentative: "warning",
  declined: "danger",
  pending: "default",
};

export interface Contact {
  email: string;
  name: string | null;
}

/** Route state of "/events/new": an event to edit, or the fields of a new one. */
export type EventFormState =
  | { event: CalendarEvent }
  | {
      event?: undefined;
      start: string;
      /** Used only when later than `start`. */
      end?: string;
      title?: string;
      allDay?: boolean;
      location?: string;
      withMeeting?: boolean;
    };

export interface EventPayload {
  all_day: boolean;
  attendees: string[];
  calendar_account_id: number;
  starts_at: string;
  ends_at: string;
  location: string | null;
  timezone: string;
  title: string;
  travel_minutes: number | null;
  with_meeting: boolean;
}

export type RecurrenceFreq = "daily" | "weekly" | "monthly" | "yearly";

export type WeekdayCode = "SU" | "MO" | "TU" | "WE" | "TH" | "FR" | "SA";

export interface Recurrence {
  freq: RecurrenceFreq;
  /** 1 to 99. */
  interval: number;
  /** SU..SA order; non-empty for "weekly", empty otherwise. */
  by_day: WeekdayCode[];
  /** 1 to 730, or null. At most one of `count` and `until` is set. */
  count: number | null;
  /** Local date (year-month-day) not before the start date, or null. */
  until: string | null;
}

export type EventScope = "this" | "series";

// Event, reply, review, poll and notification records as the service sends and receives them
// (snake_case, as on the wire).
import type { Provider } from "@/core/api";
import type { ReminderMinutes } from "@/core/session";

export type { Provider } from "@/core/api";
export type { ReminderMinutes } from "@/core/session";

export type AttendeeResponse = "accepted" | "tentative" | "declined" | "pending";

export type ChangeScope = "this" | "series";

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
  /** Set on a block that a blocking rule holds for a meeting: that meeting's id. */
  block_source_id?: number | null;
}

export interface Attendee {
  email: string;
  name: string | null;
  response: AttendeeResponse;
}

export interface EventDetailsRecord {
  can_edit: boolean;
  has_meeting: boolean;
  /** null: the user organises the event. */
  my_response: AttendeeResponse | null;
  attendees: Attendee[];
}

export interface Contact {
  email: string;
  name: string | null;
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

/** Members added to updateEvent and deleteEvent bodies. Empty when there is nobody to tell. */
export interface GuestNotice {
  notify_guests?: boolean;
  message?: string;
}

export type CreateEventBody = EventPayload & {
  reminder_minutes?: ReminderMinutes | null;
  recurrence?: Recurrence | null;
};

export type UpdateEventArg = { id: number } & Partial<Omit<EventPayload, "calendar_account_id">> &
  GuestNotice & { reminder_minutes?: ReminderMinutes | null; scope?: ChangeScope };

export interface InsightsSummary {
  connected_accounts: number;
  next_event: CalendarEvent | null;
  today: { events: number; busy_minutes: number; first_starts_at: string | null };
  week: {
    busy_minutes: number;
    by_account: { account_id: number; email: string; color: string; busy_minutes: number }[];
  };
  longest_free_block: { starts_at: string; ends_at: string; minutes: number } | null;
}

export interface NotificationSettingsChange {
  reminder_minutes?: ReminderMinutes;
  briefing_push?: boolean;
  briefing_email?: boolean;
  evening_push?: boolean;
  change_push?: boolean;
  travel_push?: boolean;
  home_assistant_webhook_url?: string | null;
}

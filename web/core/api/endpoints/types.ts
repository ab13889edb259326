// Records of the service as the endpoints send and receive them (snake_case, as on the wire).
import type { ReminderMinutes, SessionUser } from "../../session/types";

export type { AuthResponse, ReminderMinutes, SessionUser } from "../../session/types";

export type Provider = "google" | "microsoft" | "icloud" | "ics" | "device";
export type OAuthProvider = "google" | "microsoft";
export type AttendeeResponse = "accepted" | "tentative" | "declined" | "pending";
export type ChangeScope = "this" | "series";

/** The browser sign-in exchange answers a sign-in or, for a new identity, what registers it. */
export type DesktopExchangeResult =
  { token: string; user: SessionUser } | { registration: { id_token: string; provider: OAuthProvider } };

export interface LinkedAccounts {
  accounts: { provider: OAuthProvider; email: string }[];
  has_password: boolean;
}

export interface BiometricEnrolment {
  credential_id: number;
  secret: string;
}

export interface CalendarAccount {
  id: number;
  provider: Provider;
  email: string;
  color: string;
  sync_error: boolean;
  last_synced_at: string | null;
  paused: boolean;
  installation_id?: string;
}

export interface AccountCalendar {
  id: number | string;
  name: string;
  color: string | null;
  visible: boolean;
  primary: boolean;
}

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

export interface SharedEventRecord {
  title: string;
  starts_at: string;
  ends_at: string;
  all_day: boolean;
  location: string | null;
  organizer: string;
  invited: boolean;
  own_event: CalendarEvent | null;
}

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

export interface DeviceCalendar {
  account_name: string | null;
  color: string | null;
  id: string;
  name: string;
}

export interface DeviceEventUpload {
  all_day: boolean;
  calendar_id: string;
  description: string | null;
  ends_at: string;
  id: string;
  location: string | null;
  starts_at: string;
  title: string | null;
}

export interface DeviceEventsUpload {
  calendar_ids: string[];
  events: DeviceEventUpload[];
  from: string;
  to: string;
  timezone: string;
}

export interface TimeRange {
  from: string;
  to: string;
}

export type WeekdayKey = "mon" | "tue" | "wed" | "thu" | "fri" | "sat" | "sun";

export interface BookingQuestion {
  id?: number;
  label: string;
  type: "text" | "textarea" | "phone" | "select" | "checkbox";
  options?: string[];
  placeholder: string | null;
  required: boolean;
}

export interface BookingLinkFields {
  title: string;
  slug: string;
  description: string | null;
  duration_minutes: number;
  calendar_account_id: number;
  with_meeting: boolean;
  location: string | null;
  availability: Record<WeekdayKey, TimeRange[]>;
  questions: BookingQuestion[];
  buffer_before_minutes: number;
  buffer_after_minutes: number;
  min_notice_minutes: number;
  slot_interval_minutes: number | null;
  max_per_day: number | null;
  booking_window_days: number;
  active: boolean;
}

export interface BookingLink extends BookingLinkFields {
  id: number;
  url: string;
  bookable: boolean;
  upcoming_bookings: number;
  created_at: string;
  updated_at: string;
}

export interface BookingEntry {
  id: number;
  booking_link_id: number;
  link_title: string;
  name: string;
  email: string;
  note: string | null;
  starts_at: string;
  ends_at: string;
  timezone: string;
  status: string;
  cancelled_by: "visitor" | "owner" | null;
  rescheduled_from: unknown;
  reschedulable: boolean;
  calendar_event_id: number | null;
  answers: { question_id: number; label: string; value: string }[];
}

export interface FreeSlot {
  starts_at: string;
  ends_at?: string;
}

export interface BookingPageProfile {
  display_name: string | null;
  bio: string | null;
  accent_color: string;
  cover_url: string | null;
  logo_url: string | null;
}

export interface BlockCalendar {
  account: { id: number; email: string } | null;
  calendar_id: number | string;
  calendar_name: string;
}

export type BlockError = null | "reconnect" | "write_denied" | "failed";

export interface CalendarBlockRule {
  id: number;
  active: boolean;
  source: BlockCalendar;
  targets: BlockCalendar[];
  copy_title: boolean;
  title: string | null;
  private: boolean;
  include_tentative: boolean;
  include_all_day: boolean;
  include_free: boolean;
  error: BlockError;
}

export interface CalendarBlockBody {
  active: boolean;
  copy_title: boolean;
  include_all_day: boolean;
  include_free: boolean;
  include_tentative: boolean;
  private: boolean;
  source_account_id: number;
  source_calendar_id: number | string;
  source_calendar_name: string;
  targets: { account_id: number; calendar_id: number | string; calendar_name: string }[];
  title: string | null;
}

export interface BlockableAccount {
  id: number;
  email: string;
  color: string;
  provider: Provider;
  error: string | null;
  calendars: { id: number | string; name: string; color?: string | null; writable: boolean }[];
}

export interface ReviewResult {
  duplicates: { events: [CalendarEvent, CalendarEvent]; keep_id: number }[];
  conflicts: { events: [CalendarEvent, CalendarEvent]; overlap_minutes: number }[];
}

export interface InvitationOption {
  id: number;
  starts_at: string;
  ends_at: string;
  votes: number;
  voters: { name: string | null; email: string }[];
}

export interface InvitationGuest {
  id: number;
  name: string | null;
  email: string;
  responded_at: string | null;
  none_work: boolean;
}

export interface Invitation {
  id: number;
  title: string;
  state: "waiting" | "ready" | "scheduled" | "cancelled";
  status: string;
  booking_link: { title: string };
  options: InvitationOption[];
  suggested_option_id: number | null;
  confirmed_option_id: number | null;
  calendar_event_id: number | null;
  guests: InvitationGuest[];
  responded_count: number;
  guests_count: number;
  sender_account: { email: string } | null;
  sent_via: string;
  needs_reconnect: boolean;
  message: string | null;
}

export interface CreateInvitationBody {
  booking_link_id: number;
  calendar_account_id: number | null;
  guests: { email: string }[];
  message: string | null;
  options: string[];
  title: string | null;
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

export interface AvailabilityQuery {
  start: string;
  end: string;
  tz: string;
  min_minutes: number;
  buffer_before: number;
  buffer_after: number;
  working_hours: 0 | 1;
  weekdays_only: 0 | 1;
  work_from?: string;
  work_to?: string;
}

/** An answer body handed on unchanged (endpoints without a transform). */
export type AnswerBody = { data?: unknown; message?: string } | null;

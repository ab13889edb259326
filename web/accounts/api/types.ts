// Account, sign-in, booking, block and availability records as the service sends and receives them
// (snake_case, as on the wire).
import type { SessionUser } from "@/core/session";
import type { Provider } from "@/core/api";

export type OAuthProvider = "google" | "microsoft";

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

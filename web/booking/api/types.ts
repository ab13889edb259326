// Booking links, bookings and the public page profile as the service sends and receives them
// (snake_case, as on the wire).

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

// The stand-in's stored data: one plain JSON document, cloned per write request and swapped in on success.
// Uploaded pictures' bytes live beside it (`blobs.ts`); the document keeps their records.
export type Provider = 'google' | 'microsoft' | 'icloud' | 'ics' | 'device';
export type Response = 'accepted' | 'tentative' | 'declined' | 'pending';

export interface Notifications {
  reminder_minutes: number[];
  briefing_push: boolean;
  briefing_email: boolean;
  evening_push: boolean;
  change_push: boolean;
  travel_push: boolean;
}

export interface User {
  id: number;
  name: string;
  email: string;
  phone: string | null;
  handle: string | null;
  avatar_url: string | null;
  /** "scrypt$<salt>$<hash>", or null for an account made through a provider. */
  password_hash: string | null;
  locale: string;
  time_zone: string;
  notifications: Notifications;
  home_assistant_webhook_url: string | null;
  /** Digest of the private feed address's token. */
  feed_token_hash: string | null;
  last_sync_all_at: number | null;
}

export interface TokenRecord {
  /** SHA-256 of the token; the token itself is never stored. */
  hash: string;
  user_id: number;
  device_name: string;
  created_at: string;
}

export interface Identity {
  provider: 'google' | 'microsoft';
  email: string;
  user_id: number;
}

export interface BiometricCredential {
  id: number;
  user_id: number;
  device_name: string;
  secret_hash: string;
}

export interface Account {
  id: number;
  user_id: number;
  provider: Provider;
  email: string;
  color: string;
  sync_error: boolean;
  last_synced_at: string | null;
  paused: boolean;
  installation_id?: string;
  feed_url?: string;
  /** When a sync of this account alone was last asked for (epoch ms). */
  sync_requested_at?: number;
}

export interface Calendar {
  id: number;
  account_id: number;
  /** The id the provider gave it (device calendars); exposed instead of `id` when set. */
  external_id: string | null;
  name: string;
  color: string | null;
  visible: boolean;
  primary: boolean;
  writable: boolean;
}

export interface Attendee {
  email: string;
  name: string | null;
  response: Response;
}

export interface Recurrence {
  freq: 'daily' | 'weekly' | 'monthly' | 'yearly';
  interval: number;
  by_day: string[];
  count: number | null;
  until: string | null;
}

/** Fields an occurrence of a series may override. */
export interface EventFields {
  title: string;
  starts_at: string;
  ends_at: string;
  all_day: boolean;
  location: string | null;
  description: string | null;
  meeting_url: string | null;
  travel_minutes: number | null;
  reminder_minutes: number[] | null;
  my_response: Response | null;
  attendees: Attendee[];
}

export interface StoredEvent extends EventFields {
  id: number;
  user_id: number;
  account_id: number;
  calendar_id: number;
  external_id: string | null;
  web_url: string | null;
  is_organizer: boolean;
  timezone: string;
  share_token: string | null;
  hidden: boolean;
  recurrence: Recurrence | null;
  /** Occurrence index -> its own changes. */
  overrides: Record<string, Partial<EventFields>>;
  /** Occurrence indexes removed from the series. */
  cancelled: number[];
  /** Set on a copy that a block rule holds in a target calendar for one of its source's meetings. */
  block?: { rule_id: number; source_event_id: number };
}

export interface BookingQuestion {
  id: number;
  label: string;
  type: 'text' | 'textarea' | 'phone' | 'select' | 'checkbox';
  options?: string[];
  placeholder: string | null;
  required: boolean;
}

export interface TimeRange {
  from: string;
  to: string;
}

export const weekdayKeys = ['sun', 'mon', 'tue', 'wed', 'thu', 'fri', 'sat'] as const;
export type WeekdayKey = (typeof weekdayKeys)[number];

export interface BookingLink {
  id: number;
  user_id: number;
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
  created_at: string;
  updated_at: string;
}

export interface Booking {
  id: number;
  user_id: number;
  booking_link_id: number;
  name: string;
  email: string;
  note: string | null;
  starts_at: string;
  ends_at: string;
  timezone: string;
  status: 'confirmed' | 'cancelled';
  cancelled_by: 'visitor' | 'owner' | null;
  rescheduled_from: string | null;
  calendar_event_id: number | null;
  answers: { question_id: number; label: string; value: string }[];
}

export interface BookingProfile {
  user_id: number;
  display_name: string | null;
  bio: string | null;
  accent_color: string;
  cover_url: string | null;
  logo_url: string | null;
}

export interface BlockCalendarRef {
  account_id: number;
  calendar_id: string | number;
  calendar_name: string;
}

export interface BlockRule {
  id: number;
  user_id: number;
  active: boolean;
  source: BlockCalendarRef;
  targets: BlockCalendarRef[];
  copy_title: boolean;
  title: string | null;
  private: boolean;
  include_tentative: boolean;
  include_all_day: boolean;
  include_free: boolean;
  error: null | 'reconnect' | 'write_denied' | 'failed';
}

export interface InvitationOption {
  id: number;
  starts_at: string;
  ends_at: string;
}

export interface InvitationGuest {
  id: number;
  name: string | null;
  email: string;
  responded_at: string | null;
  none_work: boolean;
  /** Options the guest voted for. */
  votes: number[];
}

export interface Invitation {
  id: number;
  user_id: number;
  title: string;
  booking_link_id: number;
  calendar_account_id: number | null;
  message: string | null;
  options: InvitationOption[];
  guests: InvitationGuest[];
  state: 'waiting' | 'ready' | 'scheduled' | 'cancelled';
  confirmed_option_id: number | null;
  calendar_event_id: number | null;
  created_at: string;
}

/** An uploaded picture's record; its bytes are in the blob store under the same id. */
export interface Media {
  id: string;
  user_id: number;
  content_type: string;
  bytes: number;
}

export interface Db {
  version: 1;
  next_id: number;
  users: User[];
  tokens: TokenRecord[];
  identities: Identity[];
  biometrics: BiometricCredential[];
  accounts: Account[];
  calendars: Calendar[];
  events: StoredEvent[];
  dismissed: { user_id: number; pair: string }[];
  booking_links: BookingLink[];
  bookings: Booking[];
  profiles: BookingProfile[];
  blocks: BlockRule[];
  invitations: Invitation[];
  media: Media[];
}

export function emptyDb(): Db {
  return {
    version: 1,
    next_id: 1,
    users: [],
    tokens: [],
    identities: [],
    biometrics: [],
    accounts: [],
    calendars: [],
    events: [],
    dismissed: [],
    booking_links: [],
    bookings: [],
    profiles: [],
    blocks: [],
    invitations: [],
    media: [],
  };
}

export function nextId(db: Db): number {
  const id = db.next_id;
  db.next_id += 1;
  return id;
}

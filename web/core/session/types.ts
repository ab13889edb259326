/** Lead times in minutes before an event. */
export type ReminderMinutes = number[];

export interface SessionUserNotifications {
  reminder_minutes: ReminderMinutes;
  briefing_push: boolean;
  briefing_email: boolean;
  evening_push?: boolean;
  change_push?: boolean;
  travel_push?: boolean;
  home_assistant?: boolean;
}

/** The signed-in user as the service reports it (only the fields the program reads). */
export interface SessionUser {
  id: number;
  name: string;
  email: string;
  phone: string | null;
  handle: string | null;
  avatar_url: string | null;
  has_password: boolean;
  notifications: SessionUserNotifications;
}

export interface AuthResponse {
  token: string;
  user: SessionUser;
}

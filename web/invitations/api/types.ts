// Scheduling polls as the service sends them, and the body of a new one.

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

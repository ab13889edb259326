// Account and sign-in records as the service sends and receives them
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

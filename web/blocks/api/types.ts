// Calendar-blocking rules as the service sends and receives them (snake_case, as on the wire).
import type { Provider } from "@/core/api";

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

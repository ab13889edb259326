// What the device calendar upload sends to the service (snake_case, as on the wire).

export interface DeviceCalendar {
  account_name: string | null;
  color: string | null;
  id: string;
  name: string;
}

/** One occurrence as the host reads it: times in epoch ms (all-day ones as UTC midnights of local dates). */
export interface DeviceEvent {
  all_day: boolean;
  begin: number;
  calendar_id: string;
  description: string | null;
  end: number;
  id: string;
  location: string | null;
  title: string | null;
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

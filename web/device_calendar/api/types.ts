// What the device calendar upload sends to the service (snake_case, as on the wire).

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

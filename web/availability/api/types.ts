// The free-time request as the service reads it.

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

import { useMemo } from "react";
import { useEventsQuery, type CalendarEvent } from "@/calendar";
import { addDays, startOfDay, toApiTime, toZoneTime } from "@/core/time";

export const surfacePollingMs = 300_000;

/**
 * The events from the start of today (display zone) for `days` days, polled every five minutes. The
 * query moves on at the display zone's midnight.
 */
export function useDayEvents(now: Date, days: number, skip = false) {
  const d0 = startOfDay(toZoneTime(now)).getTime();
  const day = useMemo(() => new Date(d0), [d0]);
  const range = useMemo(() => ({ start: toApiTime(day), end: toApiTime(addDays(day, days)) }), [day, days]);
  const query = useEventsQuery(range, { pollingInterval: surfacePollingMs, skip });
  const events: CalendarEvent[] = query.data ?? noEvents;
  return { day, events, isLoading: query.isLoading };
}

const noEvents: CalendarEvent[] = [];

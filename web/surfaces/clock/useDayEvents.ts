import { useCallback, useMemo } from "react";
import { useEventsQuery, type CalendarEvent } from "@/calendar";
import { addDays, toApiTime } from "@/core/time";
import { shownTimeKey, useClockDay, useShownNow, useWallClock } from "./wallClock";

export const surfacePollingMs = 300_000;

/**
 * The events from `dayStart` (the start of a day in the display zone, epoch milliseconds) for `days`
 * days, polled every five minutes. Only the data and the first load are read, so a reload that brings
 * the same events draws nothing.
 */
export function useDayEvents(dayStart: number, days: number, skip = false) {
  const day = useMemo(() => new Date(dayStart), [dayStart]);
  const range = useMemo(() => ({ start: toApiTime(day), end: toApiTime(addDays(day, days)) }), [day, days]);
  const query = useEventsQuery(range, {
    pollingInterval: surfacePollingMs,
    skip,
    selectFromResult: ({ data, isLoading }) => ({ data, isLoading }),
  });
  const events: CalendarEvent[] = query.data ?? noEvents;
  return { day, events, isLoading: query.isLoading };
}

const noEvents: CalendarEvent[] = [];

export interface SurfaceClockOptions {
  tickMs: number;
  days: number;
  /** The page shows the time of day, so every new minute is drawn. */
  showsMinute?: boolean;
  tickOnFocus?: boolean;
  skip?: boolean;
}

/**
 * A surface page's time and events: the clock ticks every `tickMs` and the events of `days` days from
 * today are polled; the query moves on at the display zone's midnight, and `now` moves on only when the
 * page would show something else.
 */
export function useSurfaceDay({
  tickMs,
  days,
  showsMinute = false,
  tickOnFocus = false,
  skip = false,
}: SurfaceClockOptions) {
  const clock = useWallClock(tickMs, tickOnFocus);
  const { day, events, isLoading } = useDayEvents(useClockDay(clock), days, skip);
  const viewKey = useCallback((t: Date) => shownTimeKey(t, events, showsMinute), [events, showsMinute]);
  const now = useShownNow(clock, viewKey);
  return { now, day, events, isLoading };
}

import { useState } from "react";
import { toZoneTime } from "@/core/time";
import type { CalendarGridEvent } from "@/calendar/grid/gridEvents";
import { keepShownEvents } from "@/calendar/grid/shownEvents";

/**
 * The list the grid draws for each new list of events: the one drawn already when the new one, the answer
 * for `period` (null when it answers no period of its own), changes nothing the grid shows.
 */
export function useShownEvents(
  next: CalendarGridEvent[],
  period: { start: string; end: string } | null,
): CalendarGridEvent[] {
  const [state, setState] = useState({ next, shown: next });
  if (state.next === next) return state.shown;
  const shown = period
    ? keepShownEvents(state.shown, next, toZoneTime(period.start), toZoneTime(period.end))
    : next;
  setState({ next, shown });
  return shown;
}

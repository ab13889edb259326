import { calendarQueriesApi } from "@/calendar/api/events";

/** The calendars page's account count, in the display zone: the page's events wait for its answer. */
export const calendarsPageCountArgs = (zone: string) => ({ tz: zone });

/**
 * Asks for the page's account count before the page has rendered; the page's own query then finds the
 * request under way or answered, so nothing is asked twice.
 */
export const prefetchCalendarsPage = (zone: string) =>
  calendarQueriesApi.util.prefetch("insights", calendarsPageCountArgs(zone), {});

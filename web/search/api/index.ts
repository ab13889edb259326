// The search area's service requests, injected into the one API when this module loads: finding events
// across every account, and the events other users share by link.
import type { CalendarEvent } from "@/calendar";
import { api } from "@/core/api/api";
import { seg, unwrap } from "@/core/api/endpointHelpers";

export interface SharedEventRecord {
  title: string;
  starts_at: string;
  ends_at: string;
  all_day: boolean;
  location: string | null;
  /** The name of the user who shared it. */
  organizer: string;
  /** The user is already a guest of the event. */
  invited: boolean;
  /** Set when the shared event is the user's own. */
  own_event: CalendarEvent | null;
}

export const searchApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    searchEvents: build.query<CalendarEvent[], string>({
      query: (q) => ({ url: "me/events/search", params: { q } }),
      transformResponse: unwrap<CalendarEvent[]>,
      providesTags: ["Events"],
      keepUnusedDataFor: 30,
    }),
    sharedEvent: build.query<SharedEventRecord, string>({
      query: (token) => `me/shared-events/${seg(token)}`,
      transformResponse: unwrap<SharedEventRecord>,
    }),
    copySharedEvent: build.mutation<
      CalendarEvent,
      { token: string; calendar_account_id: number; timezone: string }
    >({
      query: ({ token, ...body }) => ({ url: `me/shared-events/${seg(token)}/copy`, method: "POST", body }),
      transformResponse: unwrap<CalendarEvent>,
      invalidatesTags: ["Events", "Insights"],
    }),
  }),
});

export const { useSearchEventsQuery, useSharedEventQuery, useCopySharedEventMutation } = searchApi;

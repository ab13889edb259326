// The review area's service requests, injected into the one API when this module loads: duplicates and
// conflicts of a time window, merging a copy away and dismissing a false duplicate.
import type { CalendarEvent } from "@/calendar";
import { api } from "@/core/api/api";
import { seg, unwrap } from "@/core/api/endpointHelpers";
import type { AnswerBody } from "@/core/api/types";

export interface DuplicatePair {
  events: [CalendarEvent, CalendarEvent];
  /** The one the service proposes to keep. */
  keep_id: number;
}

export interface ConflictPair {
  events: [CalendarEvent, CalendarEvent];
  overlap_minutes: number;
}

export interface ReviewResult {
  duplicates: DuplicatePair[];
  conflicts: ConflictPair[];
}

export type MergeMode = "hide" | "delete";

export interface MergeRequest {
  /** The copy that goes. */
  id: number;
  /** The event that stays. */
  keep_id: number;
  mode: MergeMode;
  confirm: boolean;
}

export const reviewApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    eventReview: build.query<ReviewResult, { start: string; end: string }>({
      query: ({ start, end }) => ({ url: "me/events/review", params: { start, end } }),
      transformResponse: unwrap<ReviewResult>,
      providesTags: ["Events"],
    }),
    mergeEvent: build.mutation<unknown, MergeRequest>({
      query: ({ id, ...body }) => ({ url: `me/events/${seg(id)}/merge`, method: "POST", body }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: ["Events", "Insights"],
    }),
    dismissDuplicate: build.mutation<AnswerBody, [number, number]>({
      query: (eventIds) => ({
        url: "me/events/review/dismiss",
        method: "POST",
        body: { event_ids: eventIds },
      }),
      invalidatesTags: ["Events"],
    }),
  }),
});

export const { useEventReviewQuery, useMergeEventMutation, useDismissDuplicateMutation } = reviewApi;

// Duplicate and conflict review.
import { api } from "@/core/api/api";
import type { AnswerBody } from "@/core/api/types";
import type { ReviewResult } from "./types";
import { seg, unwrap } from "@/core/api/endpointHelpers";

export const reviewApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    eventReview: build.query<ReviewResult, { start: string; end: string }>({
      query: ({ start, end }) => ({ url: "me/events/review", params: { start, end } }),
      transformResponse: unwrap<ReviewResult>,
      providesTags: ["Events"],
    }),
    mergeEvent: build.mutation<
      unknown,
      { id: number; keep_id: number; mode: "hide" | "delete"; confirm: boolean }
    >({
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

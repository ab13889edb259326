// Calendar-blocking rules.
import { api } from "@/core/api/api";
import type { AnswerBody } from "@/core/api/types";
import type { BlockableAccount, CalendarBlockBody, CalendarBlockRule } from "./types";
import { seg, unwrap } from "@/core/api/endpointHelpers";

const blocksApi = api.enhanceEndpoints({ addTagTypes: ["CalendarBlocks"] });

export const calendarBlockQueriesApi = blocksApi.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    calendarBlocks: build.query<CalendarBlockRule[], void>({
      query: () => "me/calendar-blocks",
      transformResponse: unwrap<CalendarBlockRule[]>,
      providesTags: ["CalendarBlocks"],
    }),
    calendarBlockCalendars: build.query<BlockableAccount[], void>({
      query: () => "me/calendar-blocks/calendars",
      transformResponse: unwrap<BlockableAccount[]>,
    }),
  }),
});

export const calendarBlocksApi = calendarBlockQueriesApi.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    createCalendarBlock: build.mutation<CalendarBlockRule, CalendarBlockBody>({
      query: (body) => ({ url: "me/calendar-blocks", method: "POST", body }),
      transformResponse: unwrap<CalendarBlockRule>,
      invalidatesTags: ["CalendarBlocks"],
    }),
    updateCalendarBlock: build.mutation<CalendarBlockRule, { id: number } & Partial<CalendarBlockBody>>({
      query: ({ id, ...body }) => ({ url: `me/calendar-blocks/${seg(id)}`, method: "PATCH", body }),
      transformResponse: unwrap<CalendarBlockRule>,
      invalidatesTags: ["CalendarBlocks"],
      async onQueryStarted({ id, active }, { dispatch, queryFulfilled }) {
        if (active === undefined) return;
        const patch = dispatch(
          calendarBlockQueriesApi.util.updateQueryData("calendarBlocks", undefined, (draft) => {
            const rule = draft.find((r) => r.id === id);
            if (rule) rule.active = active;
          }),
        );
        try {
          await queryFulfilled;
        } catch {
          patch.undo();
        }
      },
    }),
    deleteCalendarBlock: build.mutation<AnswerBody, number>({
      query: (id) => ({ url: `me/calendar-blocks/${seg(id)}`, method: "DELETE" }),
      invalidatesTags: ["CalendarBlocks"],
    }),
  }),
});

export const { useCalendarBlocksQuery, useCalendarBlockCalendarsQuery } = calendarBlockQueriesApi;
export const {
  useCreateCalendarBlockMutation,
  useUpdateCalendarBlockMutation,
  useDeleteCalendarBlockMutation,
} = calendarBlocksApi;

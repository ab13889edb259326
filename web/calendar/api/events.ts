// Events: the lists, details, insights, changes, replies and sharing.
import { api } from "@/core/api/api";
import type {
  CalendarEvent,
  ChangeScope,
  Contact,
  CreateEventBody,
  EventDetailsRecord,
  GuestNotice,
  InsightsSummary,
  UpdateEventArg,
} from "./types";
import { seg, unwrap } from "@/core/api/endpointHelpers";
import type { AnswerBody } from "@/core/api/types";

export const calendarQueriesApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    contacts: build.query<Contact[], string>({
      query: (q) => ({ url: "me/contacts", params: { q } }),
      transformResponse: unwrap<Contact[]>,
      keepUnusedDataFor: 60,
    }),
    eventDetails: build.query<EventDetailsRecord, number>({
      query: (id) => `me/events/${seg(id)}/details`,
      transformResponse: unwrap<EventDetailsRecord>,
      providesTags: (_result, _error, id) => [{ type: "EventDetails", id }],
    }),
    events: build.query<CalendarEvent[], { start: string; end: string }>({
      query: ({ start, end }) => ({ url: "me/events", params: { start, end } }),
      transformResponse: unwrap<CalendarEvent[]>,
      providesTags: ["Events"],
    }),
    insights: build.query<InsightsSummary, { tz: string }>({
      query: ({ tz }) => ({ url: "me/insights", params: { tz } }),
      transformResponse: unwrap<InsightsSummary>,
      providesTags: ["Insights"],
    }),
  }),
});

const eventPatchFields = ["title", "location", "all_day", "starts_at", "ends_at"] as const;

export const calendarApi = calendarQueriesApi.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    createEvent: build.mutation<CalendarEvent, CreateEventBody>({
      query: (body) => ({ url: "me/events", method: "POST", body }),
      transformResponse: unwrap<CalendarEvent>,
      invalidatesTags: ["Events", "Insights"],
    }),
    updateEvent: build.mutation<CalendarEvent, UpdateEventArg>({
      query: ({ id, ...body }) => ({ url: `me/events/${seg(id)}`, method: "PATCH", body }),
      transformResponse: unwrap<CalendarEvent>,
      invalidatesTags: (_result, _error, { id }) => ["Events", "Insights", { type: "EventDetails", id }],
      async onQueryStarted(arg, { dispatch, getState, queryFulfilled }) {
        const changes: Partial<CalendarEvent> = {};
        for (const key of eventPatchFields)
          if (arg[key] !== undefined) Object.assign(changes, { [key]: arg[key] });
        const patches = calendarQueriesApi.util
          .selectInvalidatedBy(getState(), ["Events"])
          .filter((entry) => entry.endpointName === "events")
          .map((entry) =>
            dispatch(
              calendarQueriesApi.util.updateQueryData(
                "events",
                entry.originalArgs as { start: string; end: string },
                (draft) => {
                  const event = draft.find((e) => e.id === arg.id);
                  if (event) Object.assign(event, changes);
                },
              ),
            ),
          );
        try {
          await queryFulfilled;
        } catch {
          for (const patch of patches) patch.undo();
        }
      },
    }),
    setEventReminders: build.mutation<
      CalendarEvent,
      { id: number; reminder_minutes: number[] | null; series: boolean }
    >({
      query: ({ id, ...body }) => ({ url: `me/events/${seg(id)}/reminders`, method: "PUT", body }),
      transformResponse: unwrap<CalendarEvent>,
      invalidatesTags: (_result, _error, { id }) => ["Events", { type: "EventDetails", id }],
    }),
    respondToEvent: build.mutation<
      unknown,
      { id: number; response: "accepted" | "tentative" | "declined"; comment?: string; scope?: ChangeScope }
    >({
      query: ({ id, ...body }) => ({ url: `me/events/${seg(id)}/response`, method: "POST", body }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: (_result, _error, { id, response }) =>
        response === "declined"
          ? ["Events", "Insights"]
          : ["Events", "Insights", { type: "EventDetails", id }],
      async onQueryStarted({ id, response }, { dispatch, queryFulfilled }) {
        const patch = dispatch(
          calendarQueriesApi.util.updateQueryData("eventDetails", id, (draft) => {
            draft.my_response = response;
          }),
        );
        try {
          await queryFulfilled;
        } catch {
          patch.undo();
        }
      },
    }),
    shareEvent: build.mutation<CalendarEvent, number>({
      query: (id) => ({ url: `me/events/${seg(id)}/share`, method: "POST" }),
      transformResponse: unwrap<CalendarEvent>,
      invalidatesTags: ["Events"],
    }),
    stopSharingEvent: build.mutation<unknown, number>({
      query: (id) => ({ url: `me/events/${seg(id)}/share`, method: "DELETE" }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: ["Events"],
    }),
    deleteEvent: build.mutation<AnswerBody, { id: number; scope?: ChangeScope } & GuestNotice>({
      query: ({ id, scope, ...notice }) => {
        // Members present but undefined say nothing: without a set one the request has no body.
        const body = Object.fromEntries(Object.entries(notice).filter(([, value]) => value !== undefined));
        return {
          url: `me/events/${seg(id)}`,
          method: "DELETE",
          ...(scope === "series" ? { params: { scope: "series" } } : {}),
          ...(Object.keys(body).length ? { body } : {}),
        };
      },
      invalidatesTags: ["Events", "Insights"],
    }),
  }),
});

export const { useContactsQuery, useEventDetailsQuery, useEventsQuery, useInsightsQuery } =
  calendarQueriesApi;

export const {
  useCreateEventMutation,
  useUpdateEventMutation,
  useSetEventRemindersMutation,
  useRespondToEventMutation,
  useShareEventMutation,
  useStopSharingEventMutation,
  useDeleteEventMutation,
} = calendarApi;

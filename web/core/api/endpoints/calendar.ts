// Calendar accounts and events.
import { api } from "../api";
import type {
  AccountCalendar,
  AnswerBody,
  CalendarAccount,
  CalendarEvent,
  ChangeScope,
  Contact,
  CreateEventBody,
  DeviceCalendar,
  DeviceEventsUpload,
  EventDetailsRecord,
  GuestNotice,
  InsightsSummary,
  SharedEventRecord,
  UpdateEventArg,
} from "./types";
import { accountChangeTags, seg, unwrap } from "./shared";

export const calendarQueriesApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    accountCalendars: build.query<AccountCalendar[], number>({
      query: (id) => `me/calendar-accounts/${seg(id)}/calendars`,
      transformResponse: unwrap<AccountCalendar[]>,
      providesTags: (_result, _error, id) => [{ type: "AccountCalendars", id }],
    }),
    calendarAccounts: build.query<CalendarAccount[], void>({
      query: () => "me/calendar-accounts",
      transformResponse: unwrap<CalendarAccount[]>,
      providesTags: ["CalendarAccounts"],
    }),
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
    chooseCalendars: build.mutation<
      AccountCalendar[],
      { id: number; calendars: { id: number | string; visible: boolean }[] }
    >({
      query: ({ id, calendars }) => ({
        url: `me/calendar-accounts/${seg(id)}/calendars`,
        method: "PATCH",
        body: { calendars },
      }),
      transformResponse: unwrap<AccountCalendar[]>,
      invalidatesTags: ["Events", "Insights"],
      async onQueryStarted({ id, calendars }, { dispatch, queryFulfilled }) {
        const patch = dispatch(
          calendarQueriesApi.util.updateQueryData("accountCalendars", id, (draft) => {
            for (const change of calendars) {
              const calendar = draft.find((c) => c.id === change.id);
              if (calendar) calendar.visible = change.visible;
            }
          }),
        );
        try {
          const { data } = await queryFulfilled;
          dispatch(calendarQueriesApi.util.updateQueryData("accountCalendars", id, () => data));
        } catch {
          patch.undo();
        }
      },
    }),
    connectDeviceCalendar: build.mutation<CalendarAccount, { installation_id: string; name: string }>({
      query: (body) => ({ url: "me/calendar-accounts/device", method: "POST", body }),
      transformResponse: unwrap<CalendarAccount>,
      invalidatesTags: [...accountChangeTags],
    }),
    uploadDeviceCalendars: build.mutation<AccountCalendar[], { id: number; calendars: DeviceCalendar[] }>({
      query: ({ id, calendars }) => ({
        url: `me/calendar-accounts/${seg(id)}/device/calendars`,
        method: "PUT",
        body: { calendars },
      }),
      transformResponse: unwrap<AccountCalendar[]>,
      async onQueryStarted({ id }, { dispatch, queryFulfilled }) {
        try {
          const { data } = await queryFulfilled;
          dispatch(calendarQueriesApi.util.updateQueryData("accountCalendars", id, () => data));
        } catch {
          // nothing was changed in the cache
        }
      },
    }),
    uploadDeviceEvents: build.mutation<AnswerBody, { id: number } & DeviceEventsUpload>({
      query: ({ id, ...body }) => ({
        url: `me/calendar-accounts/${seg(id)}/device/events`,
        method: "POST",
        body,
      }),
    }),
    connectGoogleCalendar: build.mutation<unknown, Record<string, unknown>>({
      query: (body) => ({ url: "me/calendar-accounts/google", method: "POST", body }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: [...accountChangeTags],
    }),
    connectMicrosoftCalendar: build.mutation<unknown, Record<string, unknown>>({
      query: (body) => ({ url: "me/calendar-accounts/microsoft", method: "POST", body }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: [...accountChangeTags],
    }),
    connectICloudCalendar: build.mutation<CalendarAccount, { email: string; app_password: string }>({
      query: (body) => ({ url: "me/calendar-accounts/icloud", method: "POST", body }),
      transformResponse: unwrap<CalendarAccount>,
      invalidatesTags: [...accountChangeTags],
    }),
    connectIcsCalendar: build.mutation<CalendarAccount, { url: string; name?: string }>({
      query: (body) => ({ url: "me/calendar-accounts/ics", method: "POST", body }),
      transformResponse: unwrap<CalendarAccount>,
      invalidatesTags: [...accountChangeTags],
    }),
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
    copySharedEvent: build.mutation<
      CalendarEvent,
      { token: string; calendar_account_id: number; timezone: string }
    >({
      query: ({ token, ...body }) => ({ url: `me/shared-events/${seg(token)}/copy`, method: "POST", body }),
      transformResponse: unwrap<CalendarEvent>,
      invalidatesTags: ["Events", "Insights"],
    }),
    deleteEvent: build.mutation<AnswerBody, { id: number; scope?: ChangeScope } & GuestNotice>({
      query: ({ id, scope, ...notice }) => ({
        url: `me/events/${seg(id)}`,
        method: "DELETE",
        ...(scope === "series" ? { params: { scope: "series" } } : {}),
        ...(Object.keys(notice).length ? { body: notice } : {}),
      }),
      invalidatesTags: ["Events", "Insights"],
    }),
    disconnectCalendarAccount: build.mutation<AnswerBody, number>({
      query: (id) => ({ url: `me/calendar-accounts/${seg(id)}`, method: "DELETE" }),
      invalidatesTags: [...accountChangeTags],
    }),
    syncEveryCalendarAccount: build.mutation<AnswerBody, void>({
      query: () => ({ url: "me/calendar-accounts/sync", method: "POST" }),
    }),
    syncCalendarAccount: build.mutation<AnswerBody, number>({
      query: (id) => ({ url: `me/calendar-accounts/${seg(id)}/sync`, method: "POST" }),
    }),
    updateCalendarAccountColor: build.mutation<unknown, { id: number; color: string }>({
      query: ({ id, color }) => ({
        url: `me/calendar-accounts/${seg(id)}`,
        method: "PATCH",
        body: { color },
      }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: [...accountChangeTags],
    }),
  }),
});

export const {
  useAccountCalendarsQuery,
  useCalendarAccountsQuery,
  useContactsQuery,
  useEventDetailsQuery,
  useEventsQuery,
  useSearchEventsQuery,
  useSharedEventQuery,
  useInsightsQuery,
} = calendarQueriesApi;

export const {
  useChooseCalendarsMutation,
  useConnectDeviceCalendarMutation,
  useUploadDeviceCalendarsMutation,
  useUploadDeviceEventsMutation,
  useConnectGoogleCalendarMutation,
  useConnectMicrosoftCalendarMutation,
  useConnectICloudCalendarMutation,
  useConnectIcsCalendarMutation,
  useCreateEventMutation,
  useUpdateEventMutation,
  useSetEventRemindersMutation,
  useRespondToEventMutation,
  useShareEventMutation,
  useStopSharingEventMutation,
  useCopySharedEventMutation,
  useDeleteEventMutation,
  useDisconnectCalendarAccountMutation,
  useSyncEveryCalendarAccountMutation,
  useSyncCalendarAccountMutation,
  useUpdateCalendarAccountColorMutation,
} = calendarApi;

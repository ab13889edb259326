// Calendar accounts: connecting a provider, choosing its calendars, syncing and removing it.
import { api } from "@/core/api/api";
import { seg, unwrap } from "@/core/api/endpointHelpers";
import type { AnswerBody } from "@/core/api/types";
import type { AccountCalendar, CalendarAccount } from "./types";

/** Tags invalidated when an account is connected, changed or removed. */
export const accountChangeTags = ["CalendarAccounts", "Events", "Insights"] as const;

export const calendarAccountsApi = api.injectEndpoints({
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
  }),
});

export const calendarAccountChangesApi = calendarAccountsApi.injectEndpoints({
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
          calendarAccountsApi.util.updateQueryData("accountCalendars", id, (draft) => {
            for (const change of calendars) {
              const calendar = draft.find((c) => c.id === change.id);
              if (calendar) calendar.visible = change.visible;
            }
          }),
        );
        try {
          const { data } = await queryFulfilled;
          dispatch(calendarAccountsApi.util.updateQueryData("accountCalendars", id, () => data));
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

export const { useAccountCalendarsQuery, useCalendarAccountsQuery } = calendarAccountsApi;

export const {
  useChooseCalendarsMutation,
  useConnectDeviceCalendarMutation,
  useConnectGoogleCalendarMutation,
  useConnectMicrosoftCalendarMutation,
  useConnectICloudCalendarMutation,
  useConnectIcsCalendarMutation,
  useDisconnectCalendarAccountMutation,
  useSyncEveryCalendarAccountMutation,
  useSyncCalendarAccountMutation,
  useUpdateCalendarAccountColorMutation,
} = calendarAccountChangesApi;

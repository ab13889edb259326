// The device calendar upload: the device's calendars and, window by window, their events.
import { api } from "@/core/api/api";
import { seg, unwrap } from "@/core/api/endpointHelpers";
import type { AnswerBody } from "@/core/api/types";
import { calendarAccountsApi, type AccountCalendar } from "@/accounts";
import type { DeviceCalendar, DeviceEventsUpload } from "./types";

export const deviceCalendarApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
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
          dispatch(calendarAccountsApi.util.updateQueryData("accountCalendars", id, () => data));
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
  }),
});

export const { useUploadDeviceCalendarsMutation, useUploadDeviceEventsMutation } = deviceCalendarApi;

import { createApi } from "@reduxjs/toolkit/query/react";
import { appConfig } from "@/core/config";
import { currentLanguage } from "@/core/i18n/i18n";
import { takeEarlyResponse } from "./earlyRequests";
import { createBaseQuery } from "./baseQuery";

export const apiTagTypes = [
  "AccountCalendars",
  "BookingLinks",
  "BookingProfile",
  "Bookings",
  "CalendarBlocks",
  "EventDetails",
  "CalendarAccounts",
  "Events",
  "Insights",
  "Invitations",
  "LinkedAccounts",
  "Me",
] as const;

/** The window's one service client; endpoint groups are added with `api.injectEndpoints`. */
export const api = createApi({
  reducerPath: "api",
  baseQuery: createBaseQuery({
    apiUrl: appConfig.apiUrl,
    language: currentLanguage,
    // The session request the start sent answers the first request for the same user.
    fetchFn: (input, init) => (input instanceof Request && takeEarlyResponse(input)) || fetch(input, init),
  }),
  tagTypes: apiTagTypes,
  keepUnusedDataFor: 300,
  refetchOnMountOrArgChange: 30,
  refetchOnFocus: true,
  refetchOnReconnect: true,
  endpoints: () => ({}),
});

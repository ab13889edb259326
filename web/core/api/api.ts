import { createApi } from "@reduxjs/toolkit/query/react";
import { appConfig } from "@/core/config";
import { currentLanguage } from "@/core/i18n/i18n";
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
  baseQuery: createBaseQuery({ apiUrl: appConfig.apiUrl, language: currentLanguage }),
  tagTypes: apiTagTypes,
  keepUnusedDataFor: 300,
  refetchOnMountOrArgChange: 30,
  refetchOnFocus: true,
  refetchOnReconnect: true,
  endpoints: () => ({}),
});

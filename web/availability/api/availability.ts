// Free time across all accounts, for sharing availability.
import { api } from "@/core/api/api";
import type { AvailabilityQuery } from "./types";
import { unwrap } from "@/core/api/endpointHelpers";

export interface AvailabilityResult {
  slots: { starts_at: string; ends_at: string }[];
}

export const availabilityApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    availability: build.query<AvailabilityResult, AvailabilityQuery>({
      query: (params) => ({ url: "me/availability", params }),
      transformResponse: unwrap<AvailabilityResult>,
      providesTags: ["Events"],
      keepUnusedDataFor: 30,
    }),
  }),
});

export const { useAvailabilityQuery } = availabilityApi;

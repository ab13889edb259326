import { api } from "../api/api";
import type { ApiEnvelope } from "../api/types";
import type { SessionUser } from "./types";

// The few account endpoints the session and the shell need. The full authentication group defines the
// same names; being injected without overriding, whichever group loads first serves them, with the same
// requests and answers.
export const sessionApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    me: build.query<SessionUser, void>({
      query: () => "auth/me",
      transformResponse: (body: ApiEnvelope<SessionUser>) => body.data,
      providesTags: ["Me"],
    }),
    logout: build.mutation<unknown, void>({
      query: () => ({ url: "auth/logout", method: "POST" }),
    }),
    saveLocale: build.mutation<unknown, void>({
      query: () => ({ url: "me/locale", method: "PUT" }),
    }),
  }),
});

export const { useMeQuery, useLogoutMutation, useSaveLocaleMutation } = sessionApi;

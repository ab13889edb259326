// The two requests the session itself makes: who is signed in, and signing out.
import { api } from "@/core/api/api";
import { unwrap } from "@/core/api/endpointHelpers";
import type { AnswerBody } from "@/core/api/types";
import { sessionUserPath } from "./earlySession";
import type { SessionUser } from "./types";

export const sessionApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    logout: build.mutation<AnswerBody, void>({
      query: () => ({ url: "auth/logout", method: "POST" }),
    }),
    me: build.query<SessionUser, void>({
      query: () => sessionUserPath,
      transformResponse: unwrap<SessionUser>,
      providesTags: ["Me"],
    }),
  }),
});

export const { useLogoutMutation, useMeQuery } = sessionApi;

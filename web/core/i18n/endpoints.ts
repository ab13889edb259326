// Tells the service the interface language; the base query sends it as the Accept-Language header.
import { api } from "@/core/api/api";
import type { AnswerBody } from "@/core/api/types";

export const localeApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    saveLocale: build.mutation<AnswerBody, void>({
      query: () => ({ url: "me/locale", method: "PUT" }),
    }),
  }),
});

export const { useSaveLocaleMutation } = localeApi;

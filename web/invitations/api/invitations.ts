// Scheduling polls.
import { api } from "@/core/api/api";
import type { ApiEnvelope } from "@/core/api/types";
import type { FreeSlot } from "@/booking";
import type { CreateInvitationBody, Invitation } from "./types";
import { seg, unwrap } from "@/core/api/endpointHelpers";
import { invitationListTag, invitationTags } from "@/core/api/invitationTags";

export { invitationListTag, invitationTags };

export const invitationsApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    invitations: build.query<Invitation[], void>({
      query: () => "me/invitations",
      transformResponse: unwrap<Invitation[]>,
      providesTags: (result) => [
        invitationListTag,
        ...(Array.isArray(result) ? result : []).map((i) => ({ type: "Invitations" as const, id: i.id })),
      ],
    }),
    invitation: build.query<Invitation, number>({
      query: (id) => `me/invitations/${seg(id)}`,
      transformResponse: unwrap<Invitation>,
      providesTags: (_result, _error, id) => [{ type: "Invitations", id }],
    }),
    invitationSuggestions: build.query<
      { slots: FreeSlot[] },
      { booking_link_id: number; from: string; to: string; tz: string }
    >({
      query: (params) => ({ url: "me/invitations/suggestions", params }),
      transformResponse: unwrap<{ slots: FreeSlot[] }>,
      keepUnusedDataFor: 0,
    }),
    createInvitation: build.mutation<
      { invitation: Invitation; message: string | undefined },
      CreateInvitationBody
    >({
      query: (body) => ({ url: "me/invitations", method: "POST", body }),
      transformResponse: (response: ApiEnvelope<Invitation>) => ({
        invitation: response.data,
        message: response.message,
      }),
      invalidatesTags: [invitationListTag],
    }),
    confirmInvitation: build.mutation<Invitation, { id: number; option_id: number; force?: boolean }>({
      query: ({ id, option_id, force }) => ({
        url: `me/invitations/${seg(id)}/confirm`,
        method: "POST",
        body: force === true ? { option_id, force: true } : { option_id },
      }),
      transformResponse: unwrap<Invitation>,
      invalidatesTags: (_result, _error, { id }) => [...invitationTags(id), "Events", "Insights"],
    }),
    cancelInvitation: build.mutation<Invitation, number>({
      query: (id) => ({ url: `me/invitations/${seg(id)}/cancel`, method: "POST" }),
      transformResponse: unwrap<Invitation>,
      invalidatesTags: (_result, _error, id) => invitationTags(id),
    }),
  }),
});

export const {
  useInvitationsQuery,
  useInvitationQuery,
  useInvitationSuggestionsQuery,
  useCreateInvitationMutation,
  useConfirmInvitationMutation,
  useCancelInvitationMutation,
} = invitationsApi;

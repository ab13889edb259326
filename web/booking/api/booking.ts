// Booking links, bookings, the public page profile and pictures.
import { api } from "@/core/api/api";
import type { AnswerBody } from "@/core/api/types";
import { selectUser, userLoaded } from "@/core/store/authSlice";
import type { SessionUser } from "@/core/session/types";
import type { BookingEntry, BookingLink, BookingLinkFields, BookingPageProfile, FreeSlot } from "./types";
import { seg, unwrap } from "@/core/api/endpointHelpers";

/** The multipart body of an image upload: the file under "image", with its own name. */
export function imageFormData(file: File): FormData {
  const form = new FormData();
  form.append("image", file, file.name);
  return form;
}

type WithUser = Parameters<typeof selectUser>[0];

/** Lays the changes over the signed-in user once a request has succeeded. */
function mergeIntoUser(
  getState: () => unknown,
  dispatch: (action: ReturnType<typeof userLoaded>) => unknown,
  changes: Partial<SessionUser>,
) {
  const user = selectUser(getState() as WithUser);
  if (user) dispatch(userLoaded({ ...user, ...changes }));
}

export const bookingQueriesApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    bookingLinks: build.query<BookingLink[], void>({
      query: () => "me/booking-links",
      transformResponse: unwrap<BookingLink[]>,
      providesTags: ["BookingLinks"],
    }),
    bookings: build.query<BookingEntry[], { linkId?: number; scope: "upcoming" | "past" }>({
      query: ({ linkId, scope }) => ({
        url: linkId === undefined ? "me/bookings" : `me/booking-links/${seg(linkId)}/bookings`,
        params: { scope },
      }),
      transformResponse: unwrap<BookingEntry[]>,
      providesTags: ["Bookings"],
    }),
    bookingSlots: build.query<
      FreeSlot[],
      { handle: string; slug: string; from: string; to: string; tz: string }
    >({
      query: ({ handle, slug, ...params }) => ({
        url: `public/booking/links/${seg(handle)}/${seg(slug)}/slots`,
        params,
      }),
      transformResponse: (response: { data: { slots: FreeSlot[] } }) => response.data.slots,
      keepUnusedDataFor: 0,
    }),
    bookingProfile: build.query<BookingPageProfile, void>({
      query: () => "me/booking-profile",
      transformResponse: unwrap<BookingPageProfile>,
      providesTags: ["BookingProfile"],
    }),
  }),
});

export const bookingApi = bookingQueriesApi.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    createBookingLink: build.mutation<BookingLink, Partial<BookingLinkFields>>({
      query: (body) => ({ url: "me/booking-links", method: "POST", body }),
      transformResponse: unwrap<BookingLink>,
      invalidatesTags: ["BookingLinks"],
    }),
    updateBookingLink: build.mutation<BookingLink, { id: number } & Partial<BookingLinkFields>>({
      query: ({ id, ...changes }) => ({ url: `me/booking-links/${seg(id)}`, method: "PATCH", body: changes }),
      transformResponse: unwrap<BookingLink>,
      invalidatesTags: ["BookingLinks"],
      async onQueryStarted({ id, ...changes }, { dispatch, queryFulfilled }) {
        const patch = dispatch(
          bookingQueriesApi.util.updateQueryData("bookingLinks", undefined, (draft) => {
            const link = draft.find((l) => l.id === id);
            if (link) Object.assign(link, changes);
          }),
        );
        try {
          await queryFulfilled;
        } catch {
          patch.undo();
        }
      },
    }),
    deleteBookingLink: build.mutation<AnswerBody, number>({
      query: (id) => ({ url: `me/booking-links/${seg(id)}`, method: "DELETE" }),
      invalidatesTags: ["BookingLinks", "Bookings"],
    }),
    cancelBooking: build.mutation<unknown, number>({
      query: (id) => ({ url: `me/bookings/${seg(id)}/cancel`, method: "POST" }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: ["BookingLinks", "Bookings", "Events", "Insights"],
    }),
    rescheduleBooking: build.mutation<unknown, { id: number; starts_at: string; force?: boolean }>({
      query: ({ id, starts_at, force }) => ({
        url: `me/bookings/${seg(id)}/reschedule`,
        method: "POST",
        body: force === true ? { starts_at, force: true } : { starts_at },
      }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: ["BookingLinks", "Bookings", "Events", "Insights"],
    }),
    updateProfile: build.mutation<Partial<SessionUser>, { handle: string }>({
      query: (body) => ({ url: "me/profile", method: "PATCH", body }),
      transformResponse: unwrap<Partial<SessionUser>>,
      invalidatesTags: ["BookingLinks"],
      async onQueryStarted(_arg, { dispatch, getState, queryFulfilled }) {
        const result = await queryFulfilled.catch(() => null);
        if (result) mergeIntoUser(getState, dispatch, result.data);
      },
    }),
    uploadAvatar: build.mutation<Partial<SessionUser>, File>({
      query: (file) => ({ url: "me/avatar", method: "POST", body: imageFormData(file) }),
      transformResponse: unwrap<Partial<SessionUser>>,
      async onQueryStarted(_arg, { dispatch, getState, queryFulfilled }) {
        const result = await queryFulfilled.catch(() => null);
        if (result) mergeIntoUser(getState, dispatch, result.data);
      },
    }),
    deleteAvatar: build.mutation<AnswerBody, void>({
      query: () => ({ url: "me/avatar", method: "DELETE" }),
      async onQueryStarted(_arg, { dispatch, getState, queryFulfilled }) {
        const result = await queryFulfilled.catch(() => null);
        if (result) mergeIntoUser(getState, dispatch, { avatar_url: null });
      },
    }),
    updateBookingProfile: build.mutation<
      BookingPageProfile,
      { accent_color: string; bio: string | null; display_name: string | null }
    >({
      query: (body) => ({ url: "me/booking-profile", method: "PATCH", body }),
      transformResponse: unwrap<BookingPageProfile>,
      async onQueryStarted(_arg, { dispatch, queryFulfilled }) {
        const result = await queryFulfilled.catch(() => null);
        if (result)
          dispatch(bookingQueriesApi.util.updateQueryData("bookingProfile", undefined, () => result.data));
      },
    }),
    uploadBookingImage: build.mutation<unknown, { file: File; kind: "cover" | "logo" }>({
      query: ({ file, kind }) => ({
        url: `me/booking-profile/${seg(kind)}`,
        method: "POST",
        body: imageFormData(file),
      }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: ["BookingProfile"],
    }),
    deleteBookingImage: build.mutation<AnswerBody, "cover" | "logo">({
      query: (kind) => ({ url: `me/booking-profile/${seg(kind)}`, method: "DELETE" }),
      invalidatesTags: ["BookingProfile"],
    }),
  }),
});

export const { useBookingLinksQuery, useBookingsQuery, useBookingSlotsQuery, useBookingProfileQuery } =
  bookingQueriesApi;
export const {
  useCreateBookingLinkMutation,
  useUpdateBookingLinkMutation,
  useDeleteBookingLinkMutation,
  useCancelBookingMutation,
  useRescheduleBookingMutation,
  useUpdateProfileMutation,
  useUploadAvatarMutation,
  useDeleteAvatarMutation,
  useUpdateBookingProfileMutation,
  useUploadBookingImageMutation,
  useDeleteBookingImageMutation,
} = bookingApi;

// Notification settings and the private calendar feed.
import { api } from "@/core/api/api";
import { selectUser, userLoaded } from "@/core/store/authSlice";
import type { SessionUser } from "@/core/session/types";
import type { AnswerBody } from "@/core/api/types";
import type { NotificationSettingsChange } from "./types";
import { unwrap } from "@/core/api/endpointHelpers";

type WithUser = Parameters<typeof selectUser>[0];

/** The user's notifications with a change laid over them, as the service will answer it. */
export function withNotificationChange(user: SessionUser, change: NotificationSettingsChange): SessionUser {
  const { home_assistant_webhook_url, ...rest } = change;
  const notifications = { ...user.notifications, ...rest };
  if (home_assistant_webhook_url !== undefined)
    notifications.home_assistant = home_assistant_webhook_url !== null;
  return { ...user, notifications };
}

export const settingsApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    updateNotificationSettings: build.mutation<SessionUser, NotificationSettingsChange>({
      query: (body) => ({ url: "me/notification-settings", method: "PATCH", body }),
      transformResponse: unwrap<SessionUser>,
      async onQueryStarted(change, { dispatch, getState, queryFulfilled }) {
        const before = selectUser(getState() as unknown as WithUser);
        if (!before) return;
        dispatch(userLoaded(withNotificationChange(before, change)));
        try {
          const { data } = await queryFulfilled;
          dispatch(userLoaded(data));
        } catch {
          dispatch(userLoaded(before));
        }
      },
    }),
    createCalendarFeed: build.mutation<{ webcal_url: string }, void>({
      query: () => ({ url: "me/calendar-feed", method: "POST" }),
      transformResponse: unwrap<{ webcal_url: string }>,
    }),
    revokeCalendarFeed: build.mutation<AnswerBody, void>({
      query: () => ({ url: "me/calendar-feed", method: "DELETE" }),
    }),
  }),
});

export const {
  useUpdateNotificationSettingsMutation,
  useCreateCalendarFeedMutation,
  useRevokeCalendarFeedMutation,
} = settingsApi;

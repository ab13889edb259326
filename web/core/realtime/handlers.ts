import { api } from "@/core/api/api";
import { invitationTags } from "@/core/api/invitationTags";
import type { AppDispatch } from "@/core/store/store";

/** The event name under which the service broadcasts its notifications. */
export const broadcastNotificationEvent = "Illuminate\\Notifications\\Events\\BroadcastNotificationCreated";

/** Shows a desktop notification; may answer a promise that rejects when the host refuses it. */
export type DesktopNotify = (title: string, body: string) => unknown;

/** The interface language's text of a key, with its values filled in. */
export type Translate = (key: string, values?: Record<string, string>) => string;

export interface RealtimeEffects {
  dispatch: AppDispatch;
  notify: DesktopNotify;
  t: Translate;
}

export type RealtimeHandlers = Record<string, (payload: unknown) => void>;

const invitationStates = new Set(["waiting", "ready", "scheduled", "cancelled"]);

// Payloads come from the network: read as untyped records, a missing or odd field as "".
function fieldsOf(payload: unknown): Record<string, unknown> {
  return payload !== null && typeof payload === "object" ? (payload as Record<string, unknown>) : {};
}
const textOf = (value: unknown): string => (typeof value === "string" ? value : "");

/** What each message on the user's channel does; other events are not bound, so they do nothing. */
export function realtimeHandlers({ dispatch, notify, t }: RealtimeEffects): RealtimeHandlers {
  return {
    "calendar.synced": () => {
      dispatch(
        api.util.invalidateTags(["BookingLinks", "Bookings", "CalendarAccounts", "Events", "Insights"]),
      );
    },
    [broadcastNotificationEvent]: (payload) => {
      const { type, title, body } = fieldsOf(payload);
      if (type !== "event.changed") return;
      dispatch(api.util.invalidateTags(["Events", "Insights"]));
      notify(textOf(title), textOf(body));
    },
    "invitation.updated": (payload) => {
      const { invitation_id: id, reason, guest_name: guest, title, state } = fieldsOf(payload);
      dispatch(api.util.invalidateTags(invitationTags(typeof id === "number" ? id : undefined)));
      if (reason !== "voted" || textOf(guest) === "") return;
      const stateText = invitationStates.has(textOf(state)) ? t(`invitations.state.${textOf(state)}`) : "";
      notify(t("invitations.notify.voted", { guest: textOf(guest), title: textOf(title) }), stateText);
    },
  };
}

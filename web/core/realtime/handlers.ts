import { api } from "@/core/api/api";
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

/** An area's messages on the user's channel, given what a handler may do. */
export type RealtimeHandlerSource = (effects: RealtimeEffects) => RealtimeHandlers;

// Payloads come from the network: read as untyped records, a missing or odd field as "".
export function fieldsOf(payload: unknown): Record<string, unknown> {
  return payload !== null && typeof payload === "object" ? (payload as Record<string, unknown>) : {};
}
export const textOf = (value: unknown): string => (typeof value === "string" ? value : "");

const registered = new Set<RealtimeHandlerSource>();

/**
 * Adds an area's messages to every connection made from now on (an area registers when its door loads);
 * answers the removal.
 */
export function registerRealtimeHandlers(source: RealtimeHandlerSource): () => void {
  registered.add(source);
  return () => void registered.delete(source);
}

/** The messages every window's data depends on: a finished sync and the event-change notice. */
function sharedHandlers({ dispatch, notify }: RealtimeEffects): RealtimeHandlers {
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
  };
}

/** What each message on the user's channel does; other events are not bound, so they do nothing. */
export function realtimeHandlers(effects: RealtimeEffects): RealtimeHandlers {
  return Object.assign(sharedHandlers(effects), ...[...registered].map((source) => source(effects)));
}

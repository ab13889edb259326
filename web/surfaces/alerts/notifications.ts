// Desktop notifications through the host's notification plugin, and what their actions do.

import { isWebAddress, type CalendarEvent } from "@/calendar";
import { invoke, isDesktopHost, listenUntilDisposed, openExternalUrl } from "@/core/host";
import { openEventInMain } from "@/surfaces/events/surfaceEvents";
import { joinActionId, meetingActionType } from "./constants";

/** The host event through which the plugin reports a click on a notification or one of its buttons. */
export const notificationActionEvent = "notification://action-performed";

export interface NotificationActionPayload {
  id: number;
  actionId: string;
}

// One counter and one address book per page: ids from two runs of the page do not meet, and an action on
// an old notification of this run still finds its address and its event.
let nextId = (Date.now() % 1_000_000) * 1000;
const meetingUrls = new Map<number, string>();
const notifiedEvents = new Map<number, CalendarEvent>();

export function nextNotificationId(meetingUrl?: string | null, event?: CalendarEvent): number {
  const id = nextId;
  nextId += 1;
  if (meetingUrl) meetingUrls.set(id, meetingUrl);
  if (event) notifiedEvents.set(id, event);
  return id;
}

export type NotificationAction =
  { kind: "join"; url: string } | { kind: "event"; event: CalendarEvent } | { kind: "open" };

/**
 * Only "join" with a known web address joins; a click on an event's notification itself opens that event,
 * anything else opens the program.
 */
export function notificationAction(
  actionId: string,
  url: string | null | undefined,
  event?: CalendarEvent,
): NotificationAction {
  if (actionId === joinActionId && url && isWebAddress(url)) return { kind: "join", url };
  if (actionId === bodyClickActionId && event) return { kind: "event", event };
  return { kind: "open" };
}

/** The action id the host reports for a click on the notification itself. */
export const bodyClickActionId = "default";

/**
 * A reminder the desktop could not show: the main window comes forward, where the meeting banner shows it.
 * Errors are ignored (no main window to show).
 */
export function alertInMainWindow(): void {
  if (isDesktopHost()) void invoke("main_window_show");
}

async function notificationsPermitted(): Promise<boolean> {
  const granted = await invoke<boolean>("plugin:notification|is_permission_granted");
  if (granted.kind === "ok" && granted.value === true) return true;
  const asked = await invoke<string>("plugin:notification|request_permission");
  return asked.kind === "ok" && asked.value === "granted";
}

/**
 * Inside the desktop host only; without permission the notification is dropped silently. A refused send
 * rejects with the host's error.
 */
export async function showNotification(
  title: string,
  body: string,
  meetingUrl?: string | null,
  event?: CalendarEvent,
): Promise<void> {
  if (!isDesktopHost() || !(await notificationsPermitted())) return;
  const options = {
    title,
    body,
    id: nextNotificationId(meetingUrl, event),
    ...(meetingUrl ? { actionTypeId: meetingActionType } : {}),
  };
  const sent = await invoke("plugin:notification|notify", { options });
  if (sent.kind === "error") throw new Error(sent.error);
}

function runAction(payload: NotificationActionPayload): void {
  const action = notificationAction(
    payload.actionId,
    meetingUrls.get(payload.id),
    notifiedEvents.get(payload.id),
  );
  if (action.kind === "join") void openExternalUrl(action.url);
  else if (action.kind === "event") void openEventInMain(action.event);
  else void invoke("main_window_show");
}

/** Registers the "join" button and listens for actions; the returned function undoes both. */
export function registerMeetingActions(joinTitle: string): () => void {
  if (!isDesktopHost()) return () => {};
  let stopListening: (() => void) | null = null;
  let removed = false;
  const failed = (error: unknown) => console.error("Notification actions failed", error);
  void invoke("plugin:notification|register_action_types", {
    types: [{ id: meetingActionType, actions: [{ id: joinActionId, title: joinTitle }] }],
  }).then((registered) => {
    if (registered.kind === "error") failed(registered.error);
    else if (!removed)
      stopListening = listenUntilDisposed<NotificationActionPayload>(
        notificationActionEvent,
        (e) => runAction(e.payload),
        failed,
      );
  });
  return () => {
    removed = true;
    stopListening?.();
  };
}

import { useContext, useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { appConfig } from "@/core/config";
import { selectToken, selectUser } from "@/core/store/authSlice";
import { useAppDispatch, useAppSelector } from "@/core/store/hooks";
import { createRealtimeClient, type RealtimeClient } from "./client";
import { realtimeHandlers, type RealtimeEffects } from "./handlers";
import { DesktopNotifierContext } from "./notifier";

/** The signed-in user's private channel. */
export function userChannel(userId: number): string {
  return `private-users.${userId}`;
}

/**
 * Holds one connection while a user is signed in and their record has loaded, listening on their channel.
 * A new token or user starts over; sign-out (unmount) unbinds, unsubscribes and disconnects.
 */
export function useRealtimeUpdates(): void {
  const token = useAppSelector(selectToken);
  const userId = useAppSelector(selectUser)?.id ?? null;
  const dispatch = useAppDispatch();
  const notify = useContext(DesktopNotifierContext);
  const { t } = useTranslation();
  // The connection outlives a language change or a new notifier: handlers read the latest of both.
  const latest = useRef<Pick<RealtimeEffects, "notify" | "t">>({ notify, t });
  useEffect(() => {
    latest.current = { notify, t };
  }, [notify, t]);
  const key = appConfig.reverb.key;

  useEffect(() => {
    if (!token || userId === null || !key) return;
    let client: RealtimeClient;
    try {
      client = createRealtimeClient(token);
    } catch (error) {
      console.error("Realtime updates unavailable", error);
      return;
    }
    const name = userChannel(userId);
    const channel = client.subscribe(name);
    const handlers = realtimeHandlers({
      dispatch,
      t: (key, values) => latest.current.t(key, values),
      notify: (title, body) =>
        void Promise.resolve()
          .then(() => latest.current.notify(title, body))
          .catch((error: unknown) => console.error("Realtime notification failed", error)),
    });
    for (const [event, handler] of Object.entries(handlers)) channel.bind(event, handler);
    return () => {
      channel.unbind_all();
      client.unsubscribe(name);
      client.disconnect();
    };
  }, [token, userId, key, dispatch]);
}

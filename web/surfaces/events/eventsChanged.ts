// Keeping every window's events fresh: the main window tells the others, one second after a burst of
// loads and changes ends; the agenda and widget windows drop their cached events when told.
import { addListener, type UnknownAction } from "@reduxjs/toolkit";
import { useCallback, useEffect, useRef } from "react";
import { api } from "@/core/api";
import { isDesktopHost, listen, type Unlisten } from "@/core/host";
import { useAppDispatch } from "@/core/store";
import { broadcastEventsChanged, surfaceEvents } from "./surfaceEvents";

export const eventsChangedDelayMs = 1000;

type EndpointMeta = { meta?: { arg?: { endpointName?: unknown } } };

/** A loaded `events` query, or any service change that succeeded. */
export function isEventsRefresh(action: UnknownAction): boolean {
  const type = action.type;
  if (type.startsWith(`${api.reducerPath}/`) && type.endsWith("/executeMutation/fulfilled")) return true;
  return (
    type === `${api.reducerPath}/executeQuery/fulfilled` &&
    (action as EndpointMeta).meta?.arg?.endpointName === "events"
  );
}

/** Main window: "surface:events-changed" to every window, 1 s after the last load or change. */
export function useEventsChangedBroadcast(): void {
  const dispatch = useAppDispatch();
  useEffect(() => {
    if (!isDesktopHost()) return;
    const unsubscribe = dispatch(
      addListener({
        predicate: (action) => isEventsRefresh(action),
        effect: async (_action, listenerApi) => {
          listenerApi.cancelActiveListeners();
          await listenerApi.delay(eventsChangedDelayMs);
          await broadcastEventsChanged();
        },
      }),
    );
    return () => unsubscribe({ cancelActive: true });
  }, [dispatch]);
}

/**
 * Listens to a host event for as long as the component is mounted; nothing outside the host. The listener
 * is registered once and always calls the latest handler, so no event is lost to a re-registration;
 * `onListening` runs once it is in place.
 */
export function useHostEvent<T>(
  event: string,
  handler: (payload: T) => void,
  onListening?: () => void,
): void {
  const latest = useRef(handler);
  const onListeningRef = useRef(onListening);
  useEffect(() => {
    latest.current = handler;
    onListeningRef.current = onListening;
  }, [handler, onListening]);
  useEffect(() => {
    if (!isDesktopHost()) return;
    let stop: Unlisten | undefined;
    let gone = false;
    void listen<T>(event, (e) => latest.current(e.payload)).then((result) => {
      if (result.kind !== "ok") return;
      if (gone) {
        void result.value();
        return;
      }
      stop = result.value;
      onListeningRef.current?.();
    });
    return () => {
      gone = true;
      void stop?.();
    };
  }, [event]);
}

/** Agenda and widget windows: reload the events when the main window says they changed. */
export function useEventsChangedListener(): void {
  const dispatch = useAppDispatch();
  const reload = useCallback(() => void dispatch(api.util.invalidateTags(["Events"])), [dispatch]);
  useHostEvent<unknown>(surfaceEvents.eventsChanged, reload);
}

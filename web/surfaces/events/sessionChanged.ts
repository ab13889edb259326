// Keeping every window's session equal to the main window's: the token lives in the host's store, which
// each window reads at start; after a sign-in or a sign-out the main window tells the others to read it
// again.
import { addListener } from "@reduxjs/toolkit";
import { useCallback, useEffect } from "react";
import { api } from "@/core/api";
import { isDesktopHost } from "@/core/host";
import { restoreSession } from "@/core/session";
import { sessionStored, useAppDispatch } from "@/core/store";
import { useHostEvent } from "./eventsChanged";
import { broadcastSessionChanged, surfaceEvents } from "./surfaceEvents";

/** Main window: "surface:session-changed" to every window once a sign-in or sign-out is in the store. */
export function useSessionChangedBroadcast(): void {
  const dispatch = useAppDispatch();
  useEffect(() => {
    if (!isDesktopHost()) return;
    return dispatch(
      addListener({
        actionCreator: sessionStored,
        effect: async () => {
          const sent = await broadcastSessionChanged();
          if (sent.kind === "error")
            console.error("Session change not sent to the other windows", sent.error);
        },
      }),
    );
  }, [dispatch]);
}

/** The main window's part that sends the session changes; it renders nothing. */
export function SessionChangedBroadcast(): null {
  useSessionChangedBroadcast();
  return null;
}

/**
 * Agenda and widget windows: read the session again when the main window's changed. What this window
 * loaded belongs to the session before, so it goes first.
 */
export function useSessionChangedListener(): void {
  const dispatch = useAppDispatch();
  const reread = useCallback(() => {
    dispatch(api.util.resetApiState());
    void dispatch(restoreSession());
  }, [dispatch]);
  useHostEvent<unknown>(surfaceEvents.sessionChanged, reread);
}

import { createListenerMiddleware, isAnyOf, isFulfilled, type UnknownAction } from "@reduxjs/toolkit";
import { api } from "@/core/api/api";
import { startConnectionWatch, type ConnectionWatchOptions } from "@/core/api/connectionWatch";
import type { TokenStorage } from "@/core/session/tokenStorage";
import { startUserRecovery } from "@/core/session/userRecovery";
import type { AuthResponse, SessionUser } from "@/core/session/types";
import { sessionExpired, sessionStored, signedIn, signedOut, userLoaded } from "./authSlice";
import { signInNotKept } from "./noticesSlice";

const signInEndpoints = ["biometricLogin", "login", "register", "socialLogin", "socialRegister"] as const;
const userEndpoints = ["updatePassword", "me"] as const;

type FulfilledEndpointAction<T> = UnknownAction & { payload: T; meta: { arg: { endpointName: string } } };

/** Matches the fulfilled result of any of the named endpoints, whichever group injected them. */
function fulfilledEndpoint<T>(names: readonly string[]) {
  return (action: unknown): action is FulfilledEndpointAction<T> => {
    if (!isFulfilled(action) || !action.type.startsWith(`${api.reducerPath}/execute`)) return false;
    const meta = (action as { meta?: { arg?: { endpointName?: unknown } } }).meta;
    return typeof meta?.arg?.endpointName === "string" && names.includes(meta.arg.endpointName);
  };
}

function isAuthResponse(value: unknown): value is AuthResponse {
  return (
    typeof value === "object" &&
    value !== null &&
    typeof (value as { token?: unknown }).token === "string" &&
    typeof (value as { user?: unknown }).user === "object"
  );
}

/**
 * Whether the stored token is no longer the one the service refused: another window signed in again
 * meanwhile, and clearing the store would sign that newer session out at the next start.
 */
async function storedTokenReplaced(tokenStorage: TokenStorage, before: unknown): Promise<boolean> {
  const refused = (before as { auth?: { token?: unknown } }).auth?.token;
  const stored = await tokenStorage.read();
  return stored.ok && stored.token !== null && stored.token !== refused;
}

export function createSessionListeners(tokenStorage: TokenStorage, connection?: ConnectionWatchOptions) {
  const listener = createListenerMiddleware();

  listener.startListening({
    actionCreator: signedIn,
    effect: async (action, { dispatch }) => {
      const result = await tokenStorage.save(action.payload.token);
      if (result.ok) {
        dispatch(sessionStored());
        return;
      }
      // The session goes on for this run; the user learns why the next start asks again.
      console.error("API token save failed:", result.error);
      dispatch(signInNotKept());
    },
  });

  listener.startListening({
    matcher: fulfilledEndpoint<unknown>(signInEndpoints),
    effect: (action, { dispatch }) => {
      // A browser registration answers without a token; only a real sign-in starts a session.
      if (isAuthResponse(action.payload)) dispatch(signedIn(action.payload));
    },
  });

  listener.startListening({
    matcher: fulfilledEndpoint<SessionUser>(userEndpoints),
    effect: (action, { dispatch }) => {
      dispatch(userLoaded(action.payload));
    },
  });

  listener.startListening({
    matcher: isAnyOf(signedOut, sessionExpired),
    effect: async (action, { dispatch, getOriginalState }) => {
      dispatch(api.util.resetApiState());
      if (sessionExpired.match(action) && (await storedTokenReplaced(tokenStorage, getOriginalState())))
        return;
      const result = await tokenStorage.clear();
      if (result.ok) dispatch(sessionStored());
      else console.error("API token clear failed:", result.error);
    },
  });

  startUserRecovery(listener);
  startConnectionWatch(listener, connection);

  return listener;
}

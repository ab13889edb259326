import {
  isFulfilled,
  type ListenerMiddlewareInstance,
  type ThunkDispatch,
  type UnknownAction,
} from "@reduxjs/toolkit";
import { api } from "@/core/api/api";
import type { AuthState } from "@/core/store/authSlice";
import { fetchSessionUser, type SessionThunkExtra } from "./restoreSession";

type RecoveryState = { auth: AuthState; api: ReturnType<typeof api.reducer> };

function userRequestPending(state: RecoveryState): boolean {
  return Object.values(state.api.queries).some((q) => q?.endpointName === "me" && q.status === "pending");
}

function isSettledRequest(action: UnknownAction): boolean {
  if (!isFulfilled(action) || !action.type.startsWith(`${api.reducerPath}/execute`)) return false;
  const endpoint = (action as { meta?: { arg?: { endpointName?: unknown } } }).meta?.arg?.endpointName;
  return endpoint !== "me";
}

/**
 * A start with a stored token but no reachable service is signed in without a user record, and the
 * real-time connection waits for that record. Ask for it again as soon as the service is likely back: the
 * window regains focus or the network, or another request has just succeeded. One request at a time.
 */
export function startUserRecovery(listener: ListenerMiddlewareInstance): void {
  listener.startListening({
    predicate: (action, state) => {
      const { auth } = state as RecoveryState;
      if (auth.status !== "ready" || auth.token === null || auth.user !== null) return false;
      if (userRequestPending(state as RecoveryState)) return false;
      return (
        api.internalActions.onFocus.match(action) ||
        api.internalActions.onOnline.match(action) ||
        isSettledRequest(action)
      );
    },
    effect: async (_action, { dispatch }) => {
      await (dispatch as ThunkDispatch<{ auth: AuthState }, SessionThunkExtra, UnknownAction>)(
        fetchSessionUser(),
      );
    },
  });
}

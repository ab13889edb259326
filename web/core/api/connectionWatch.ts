import {
  isFulfilled,
  isRejectedWithValue,
  type ListenerMiddlewareInstance,
  type UnknownAction,
} from "@reduxjs/toolkit";
import { appConfig } from "@/core/config";
import { serviceReachable, serviceUnreachable, type NoticesState } from "@/core/store/noticesSlice";
import { api } from "./api";
import { apiBaseUrl } from "./baseQuery";
import { isConnectionStatus } from "./normalizeApiError";

/** Whether the service answers at all (any HTTP answer counts); false when the connection fails. */
export type ServiceProbe = () => Promise<boolean>;

export interface ConnectionWatchOptions {
  probe?: ServiceProbe;
  /** The first wait before a probe, doubled after each probe that fails, up to `maxDelayMs`. */
  firstDelayMs?: number;
  maxDelayMs?: number;
}

/** An opaque answer is enough: the probe reads nothing, so it needs no permission to read. */
export const probeService: ServiceProbe = async () => {
  try {
    await fetch(apiBaseUrl(appConfig.apiUrl), {
      method: "HEAD",
      mode: "no-cors",
      cache: "no-store",
      credentials: "omit",
    });
    return true;
  } catch {
    return false;
  }
};

function isApiAction(action: UnknownAction): boolean {
  return action.type.startsWith(`${api.reducerPath}/`);
}

function errorStatus(action: UnknownAction): unknown {
  return (action as { payload?: { status?: unknown } }).payload?.status;
}

/** A request that failed because no connection was made (or it timed out), not because the service said no. */
export function isConnectionFailure(action: UnknownAction): boolean {
  if (!isApiAction(action) || !isRejectedWithValue(action)) return false;
  return isConnectionStatus(errorStatus(action));
}

/** The service answered a request: a success, or an error it sent itself. */
function isServiceAnswer(action: UnknownAction): boolean {
  if (!isApiAction(action)) return false;
  if (isFulfilled(action)) return true;
  return isRejectedWithValue(action) && typeof errorStatus(action) === "number";
}

type WatchState = { notices: NoticesState };

/** The wait before the next probe: doubled after each probe that failed, up to the longest. */
export function nextProbeDelay(previous: number, longest: number): number {
  return Math.min(previous * 2, longest);
}

/**
 * While requests fail for lack of a connection the frame says so, and the service is probed with a
 * growing wait (and at once when the window regains focus). When it answers again, every request the
 * pages hold is sent again, as when the network comes back, so no page waits for a press.
 */
export function startConnectionWatch(
  listener: ListenerMiddlewareInstance,
  { probe = probeService, firstDelayMs = 1000, maxDelayMs = 10_000 }: ConnectionWatchOptions = {},
): void {
  const unreachable = (state: unknown) => (state as WatchState).notices.serviceUnreachable;

  listener.startListening({
    predicate: (action, state) => isServiceAnswer(action) && unreachable(state),
    effect: (_action, { dispatch }) => {
      dispatch(serviceReachable());
      dispatch(api.internalActions.onOnline());
    },
  });

  listener.startListening({
    predicate: (action, state) => isConnectionFailure(action) && !unreachable(state),
    effect: async (_action, { dispatch, condition, getState }) => {
      dispatch(serviceUnreachable());
      for (let wait = firstDelayMs; unreachable(getState()); wait = nextProbeDelay(wait, maxDelayMs)) {
        const woken = await condition(
          (action, state) => !unreachable(state) || api.internalActions.onFocus.match(action),
          wait,
        );
        if (!unreachable(getState())) return;
        if (woken) wait = firstDelayMs / 2;
        if (await probe()) {
          if (!unreachable(getState())) return;
          dispatch(serviceReachable());
          dispatch(api.internalActions.onOnline());
          return;
        }
      }
    },
  });
}

import type { Persistor } from "redux-persist";
import { prefetchCalendarsPage } from "@/calendar";
import { routePaths, type RouteKey } from "@/core/shell/routes";
import type { AppDispatch, AppStore } from "@/core/store";
import { selectIsAuthenticated, selectIsRestoring } from "@/core/store/authSlice";
import { selectTimeZone } from "@/core/store/preferencesSlice";
import { activeTimeZone, setTimeZoneOverride } from "@/core/time/zone";

/** What a route's page asks for first, in the display zone the page will show. */
export type FirstRequests = Partial<Record<RouteKey, (dispatch: AppDispatch, zone: string) => void>>;

export const firstRequests: FirstRequests = {
  Calendars: (dispatch, zone) => void dispatch(prefetchCalendarsPage(zone)),
};

/** The route a hash router's address names, for the routes without parameters. */
export function routeOfHash(hash: string): RouteKey | null {
  const path = hash.replace(/^#/, "").split(/[?#]/)[0] || "/";
  const found = Object.entries(routePaths).find(([, routePath]) => routePath === path);
  return found ? (found[0] as RouteKey) : null;
}

/**
 * Sends the opening page's first requests the moment the window has a session and its stored
 * preferences: the page's first render is one long task, and a request its hooks made would only leave
 * after it. Nothing is sent signed out, and only once.
 */
export function startFirstRequests(
  store: AppStore,
  persistor: Persistor,
  hash: string,
  requests: FirstRequests = firstRequests,
): void {
  const route = routeOfHash(hash);
  const send = route ? requests[route] : undefined;
  if (!send) return;
  let done = false;
  const stops: (() => void)[] = [];
  const check = () => {
    const state = store.getState();
    if (done || !persistor.getState().bootstrapped || selectIsRestoring(state)) return;
    done = true;
    for (const stop of stops) stop();
    if (!selectIsAuthenticated(state)) return;
    // The zone the frame applies as it renders, applied now so that the request's zone is the page's.
    setTimeZoneOverride(selectTimeZone(state));
    send(store.dispatch, activeTimeZone());
  };
  stops.push(store.subscribe(check), persistor.subscribe(check));
  check();
}

import { Spinner } from "@heroui/react";
import { useEffect, useRef } from "react";
import { HashRouter, Navigate, Route, Routes } from "react-router";
import { api } from "../api/api";
import { useLocaleSync } from "../i18n/useLocaleSync";
import { useSaveLocaleMutation } from "../api/endpoints/settings";
import { useSessionRestore } from "../session/useSessionRestore";
import { selectIsAuthenticated, selectIsRestoring } from "../store/authSlice";
import { useAppDispatch, useAppSelector } from "../store/hooks";
import { selectTimeZone } from "../store/preferencesSlice";
import { setTimeZoneOverride } from "../time/zone";
import { MainLayout } from "./MainLayout";
import { RoutePlaceholder } from "./RoutePlaceholder";
import { routePages } from "./routePages";
import { routePaths, signedInRouteKeys, signedOutRouteKeys, type RouteKey } from "./routes";
import { useThemeSync } from "./useThemeSync";

// A landed page carries its route key as the placeholders do, so the page a window shows can be told from
// outside (browser and window tests); the wrapper takes no box of its own.
function RoutePage({ route, framed }: { route: RouteKey; framed?: boolean }) {
  const Page = routePages[route];
  if (!Page) return <RoutePlaceholder route={route} {...(framed === false ? { framed } : {})} />;
  return (
    <div data-route={route} className="contents">
      <Page />
    </div>
  );
}

function SignedInRoutes() {
  return (
    <Routes>
      <Route element={<MainLayout />}>
        <Route index element={<RoutePage route="Home" />} />
        {signedInRouteKeys.map((key) => (
          <Route key={key} path={routePaths[key]} element={<RoutePage route={key} />} />
        ))}
        <Route path="*" element={<Navigate to={routePaths.Home} replace />} />
      </Route>
    </Routes>
  );
}

function SignedOutRoutes() {
  return (
    <Routes>
      {signedOutRouteKeys.map((key) => (
        <Route key={key} path={routePaths[key]} element={<RoutePage route={key} framed={false} />} />
      ))}
      <Route path="*" element={<Navigate to={routePaths.Login} replace />} />
    </Routes>
  );
}

/** The display zone is applied before anything below renders; a change refetches what shows times. */
function useDisplayZone(): void {
  const dispatch = useAppDispatch();
  const timeZone = useAppSelector(selectTimeZone);
  setTimeZoneOverride(timeZone);
  const seen = useRef(timeZone);
  useEffect(() => {
    if (seen.current === timeZone) return;
    seen.current = timeZone;
    dispatch(api.util.invalidateTags(["Events", "Insights"]));
  }, [timeZone, dispatch]);
}

/** The main window's route component: session restore, the window-wide hooks and the two route trees. */
export function AppRoutes() {
  const restoring = useAppSelector(selectIsRestoring);
  const signedIn = useAppSelector(selectIsAuthenticated);
  const [saveLocale] = useSaveLocaleMutation();

  useDisplayZone();
  useThemeSync();
  useLocaleSync(saveLocale);
  useSessionRestore();

  if (restoring) {
    return (
      <div className="flex h-screen items-center justify-center">
        <Spinner />
      </div>
    );
  }
  return <HashRouter>{signedIn ? <SignedInRoutes /> : <SignedOutRoutes />}</HashRouter>;
}

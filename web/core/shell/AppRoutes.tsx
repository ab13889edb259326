import { Spinner } from "@heroui/react";
import { useEffect, useRef, type ComponentType } from "react";
import { HashRouter, Navigate, Route, Routes } from "react-router";
import { api } from "@/core/api/api";
import { useLocaleSync } from "@/core/i18n/useLocaleSync";
import { useSaveLocaleMutation } from "@/core/i18n/endpoints";
import { useSessionRestore } from "@/core/session/useSessionRestore";
import { selectIsAuthenticated, selectIsRestoring } from "@/core/store/authSlice";
import { useAppDispatch, useAppSelector } from "@/core/store/hooks";
import { selectTimeZone } from "@/core/store/preferencesSlice";
import { setTimeZoneOverride } from "@/core/time/zone";
import { UpdateScreen, useAppUpdate } from "@/core/update";
import { SessionEndedNotice } from "./FrameNotices";
import { MainLayout } from "./MainLayout";
import { RoutePlaceholder } from "./RoutePlaceholder";
import { routePaths, signedInRouteKeys, signedOutRouteKeys, type RouteKey } from "./routes";
import { useThemeSync } from "@/core/theme";

/**
 * The page component of each route, handed in by the program's assembly; routes without one show a
 * placeholder inside the shell.
 */
export type RoutePages = Partial<Record<RouteKey, ComponentType>>;

// A landed page carries its route key as the placeholders do, so the page a window shows can be told from
// outside (browser and window tests); the wrapper takes no box of its own.
function RoutePage({ route, pages, framed }: { route: RouteKey; pages: RoutePages; framed?: boolean }) {
  const Page = pages[route];
  if (!Page) return <RoutePlaceholder route={route} {...(framed === false ? { framed } : {})} />;
  return (
    <div data-route={route} className="contents">
      <Page />
    </div>
  );
}

function SignedInRoutes({ pages, parts }: { pages: RoutePages; parts: readonly ComponentType[] }) {
  return (
    <Routes>
      <Route element={<MainLayout parts={parts} />}>
        <Route index element={<RoutePage route="Home" pages={pages} />} />
        {signedInRouteKeys.map((key) => (
          <Route key={key} path={routePaths[key]} element={<RoutePage route={key} pages={pages} />} />
        ))}
        <Route path="*" element={<Navigate to={routePaths.Home} replace />} />
      </Route>
    </Routes>
  );
}

const noParts: readonly ComponentType[] = [];
const noMutationState = () => ({});

function SignedOutRoutes({ pages }: { pages: RoutePages }) {
  return (
    <Routes>
      {signedOutRouteKeys.map((key) => (
        <Route
          key={key}
          path={routePaths[key]}
          element={<RoutePage route={key} pages={pages} framed={false} />}
        />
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

/**
 * The main window's route component: session restore, the window-wide hooks and the two route trees.
 * `layoutParts` are the areas' components that live as long as the signed-in frame; `routerParts` live
 * inside the router from the end of session restore on, signed in or not.
 */
export function AppRoutes({
  pages,
  layoutParts = noParts,
  routerParts = noParts,
}: {
  pages: RoutePages;
  layoutParts?: readonly ComponentType[];
  routerParts?: readonly ComponentType[];
}) {
  const restoring = useAppSelector(selectIsRestoring);
  const signedIn = useAppSelector(selectIsAuthenticated);
  // Only the trigger: the report's own state would re-render every route and the frame as it comes back.
  const [saveLocale] = useSaveLocaleMutation({ selectFromResult: noMutationState });

  useDisplayZone();
  useThemeSync();
  useLocaleSync(saveLocale);
  useSessionRestore();
  const appUpdate = useAppUpdate();

  if (restoring) {
    return (
      <div className="flex h-screen items-center justify-center">
        <Spinner />
      </div>
    );
  }
  return (
    <>
      {appUpdate.required && (
        <UpdateScreen
          failed={appUpdate.failed}
          isStarting={appUpdate.isStarting}
          onUpdate={() => void appUpdate.update()}
          progress={appUpdate.progress}
        />
      )}
      <HashRouter>
        {routerParts.map((Part, index) => (
          <Part key={index} />
        ))}
        {signedIn ? <SignedInRoutes pages={pages} parts={layoutParts} /> : <SignedOutRoutes pages={pages} />}
        {!signedIn && <SessionEndedNotice />}
      </HashRouter>
    </>
  );
}

import { useEffect } from "react";
import { restoreSession } from "@/core/session/restoreSession";
import { useSessionRestore } from "@/core/session/useSessionRestore";
import { selectIsAuthenticated, selectIsRestoring } from "@/core/store/authSlice";
import { useAppDispatch, useAppSelector } from "@/core/store/hooks";
import { selectTimeZone } from "@/core/store/preferencesSlice";
import { setTimeZoneOverride } from "@/core/time/zone";
import { WidgetDropZone } from "@/import/ui";
import { AgendaView, WidgetView } from "@/surfaces/ui";
import { useEventsChangedListener, useSessionChangedListener } from "@/surfaces";
import type { Surface } from "./parseSurface";

/** The body of the agenda pop-up and widget windows. */
export function SurfaceApp({ surface }: { surface: Surface }) {
  const dispatch = useAppDispatch();
  const restoring = useAppSelector(selectIsRestoring);
  const signedIn = useAppSelector(selectIsAuthenticated);
  setTimeZoneOverride(useAppSelector(selectTimeZone));
  useSessionRestore();
  useEventsChangedListener();
  useSessionChangedListener();

  // The main window says when it signs in or out; a sign-in it said before this window listened is
  // read again the next time this window gains focus.
  useEffect(() => {
    if (signedIn) return;
    const onFocus = () => void dispatch(restoreSession());
    window.addEventListener("focus", onFocus);
    return () => window.removeEventListener("focus", onFocus);
  }, [signedIn, dispatch]);

  if (restoring) return null;
  if (surface.kind === "agenda") return <AgendaView signedIn={signedIn} />;
  if (surface.kind === "widget")
    return signedIn ? <WidgetView id={surface.id} DropArea={WidgetDropZone} /> : null;
  return null;
}

// Main window: opens the route a surface asks for. Asking for the page already shown passes through
// the home route first, so the page is built again with the new state; a form holding typed input is
// left only when the user says so.
import { useCallback, useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { replaceUnsavedForm, routePaths } from "@/core/shell";
import { useHostEvent } from "./eventsChanged";
import { surfaceEvents, type NavigatePayload } from "./surfaceEvents";

export function parseNavigatePayload(value: unknown): NavigatePayload | null {
  if (typeof value !== "object" || value === null) return null;
  const { path, state } = value as { path?: unknown; state?: unknown };
  if (typeof path !== "string" || !path.startsWith("/")) return null;
  return state === undefined ? { path } : { path, state };
}

export function useSurfaceNavigateReceiver(): void {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const location = useLocation();
  const shown = useRef(location.pathname);
  // The route to open once the home route has been shown. Waiting for that render (not just a timer)
  // makes sure the old page is really gone before the new one is built.
  const pending = useRef<NavigatePayload | null>(null);

  useEffect(() => {
    shown.current = location.pathname;
    const next = pending.current;
    if (!next || location.pathname !== routePaths.Home) return;
    pending.current = null;
    setTimeout(() => void navigate(next.path, { state: next.state }), 0);
  }, [location, navigate]);

  const receive = useCallback(
    (value: unknown) => {
      const payload = parseNavigatePayload(value);
      if (!payload) return;
      replaceUnsavedForm(t, () => {
        if (payload.path !== shown.current) {
          void navigate(payload.path, { state: payload.state });
          return;
        }
        pending.current = payload;
        void navigate(routePaths.Home, { replace: true });
      });
    },
    [navigate, t],
  );
  useHostEvent(surfaceEvents.navigate, receive);
}

// Opening the event form with a new route state, afresh even when the form already shows.
import { useCallback, useEffect, useRef } from "react";
import { useLocation, useNavigate } from "react-router";
import { routePaths } from "@/core/shell/routes";
import { toApiTime } from "@/core/time/zone";
import type { EventDraft } from "@/import/draft";
import { draftToFormState, type NewEventFormState as DraftFormState } from "@/import/draftFormState";

export type OpenEventForm = (state: DraftFormState) => void;

/** The form's state for a draft; a tool link's own meeting choice, when it has one, wins. */
export function draftFormState(draft: EventDraft, withMeeting: boolean | null = null): DraftFormState {
  const state = draftToFormState(draft, toApiTime);
  return withMeeting === null ? state : { ...state, withMeeting };
}

export function useOpenEventForm(): OpenEventForm {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const onForm = useRef(false);
  useEffect(() => {
    onForm.current = pathname === routePaths.EventForm;
  }, [pathname]);
  return useCallback(
    (state: DraftFormState) => {
      if (!onForm.current) {
        void navigate(routePaths.EventForm, { state });
        return;
      }
      void navigate(routePaths.Home, { replace: true });
      setTimeout(() => void navigate(routePaths.EventForm, { state }), 0);
    },
    [navigate],
  );
}

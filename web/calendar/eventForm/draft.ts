// The event form's state as one draft: what the form starts from, for a new event (from the route state)
// or an edited one (from the event), and the hook that holds it.
import { useState } from "react";
import type { EventFormState, Recurrence } from "@/calendar/model/records";
import { guestTextWithAttendees } from "./save";
import { initialFormTimes, type FormTimes } from "./times";

export interface EventDraft {
  title: string;
  /** The account picked for a new event; null for the first writable one. */
  chosenAccount: number | null;
  allDay: boolean;
  times: FormTimes;
  location: string;
  travel: number | null;
  /** null while the defaults of the settings apply. */
  reminders: number[] | null;
  guestsText: string;
  meeting: boolean;
  notify: boolean;
  message: string;
  recurrence: Recurrence | null;
  /** An edited event's guests join the field once its details arrive; typing waits for them. */
  guestsLoaded: boolean;
}

export type DraftChange = (patch: Partial<EventDraft>) => void;

/** An edited event's own values; a new one's from the route state, a meeting unless it says otherwise. */
export function initialEventDraft(state: EventFormState): EventDraft {
  const edited = state.event;
  return {
    title: edited ? edited.title : (state.title ?? ""),
    chosenAccount: null,
    allDay: edited ? edited.all_day : (state.allDay ?? false),
    times: initialFormTimes(state),
    location: edited ? (edited.location ?? "") : (state.location ?? ""),
    travel: edited?.travel_minutes ?? null,
    reminders: edited?.reminder_minutes ?? null,
    guestsText: "",
    meeting: edited ? edited.meeting_url !== null : (state.withMeeting ?? true),
    notify: true,
    message: "",
    recurrence: null,
    guestsLoaded: !edited,
  };
}

/** The draft and its change; `attendees` (the edited event's, once loaded) join the guests field once. */
export function useEventDraft(state: EventFormState, attendees: readonly string[] | undefined) {
  const [draft, setDraft] = useState(() => initialEventDraft(state));
  if (!draft.guestsLoaded && attendees) {
    setDraft((current) => ({
      ...current,
      guestsLoaded: true,
      guestsText: guestTextWithAttendees(attendees, current.guestsText),
    }));
  }
  const change: DraftChange = (patch) => setDraft((current) => ({ ...current, ...patch }));
  return { draft, change };
}

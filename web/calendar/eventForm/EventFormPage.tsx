import { useLocation } from "react-router";
import { toApiTime } from "@/core/time/zone";
import type { EventFormState } from "@/calendar/model/records";
import { defaultEventTimes } from "./times";
import { EventForm } from "./EventForm";

function isFormState(value: unknown): value is EventFormState {
  if (typeof value !== "object" || value === null) return false;
  const state = value as { event?: unknown; start?: unknown };
  if (state.event !== undefined) return typeof state.event === "object" && state.event !== null;
  // A proposal without a date still carries its title and place.
  return state.start === undefined || typeof state.start === "string";
}

/** "/events/new": the form for the route state; opened without one, a new event at the next full hour. */
export function EventFormPage() {
  const { state, key } = useLocation();
  const formState: EventFormState = isFormState(state)
    ? state
    : { start: toApiTime(defaultEventTimes().start) };
  // A new route state (another event, another proposed time) starts a fresh form.
  return <EventForm key={key} state={formState} />;
}

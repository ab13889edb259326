import { useLocation } from "react-router";
import { toApiTime } from "@/core/time/zone";
import type { EventFormState } from "@/calendar/model/records";
import { defaultEventTimes } from "./times";
import { EventForm } from "./EventForm";

/** A new event's fields without a time (a draft that found none) get the next full hour, as a blank form. */
function formStateOf(value: unknown): EventFormState {
  const nextHour = () => toApiTime(defaultEventTimes().start);
  if (typeof value !== "object" || value === null) return { start: nextHour() };
  const state = value as { event?: unknown; start?: unknown };
  if (state.event !== undefined)
    return typeof state.event === "object" && state.event !== null
      ? (value as EventFormState)
      : { start: nextHour() };
  if (state.start !== undefined && typeof state.start !== "string") return { start: nextHour() };
  // A proposal without a date still carries its title and place.
  const fields = value as Exclude<EventFormState, { event: unknown }>;
  return typeof state.start === "string" ? fields : { ...fields, start: nextHour() };
}

/** "/events/new": the form for the route state; opened without one, a new event at the next full hour. */
export function EventFormPage() {
  const { state, key } = useLocation();
  const formState = formStateOf(state);
  const returnTo = (state as { returnTo?: unknown } | null)?.returnTo;
  // A new route state (another event, another proposed time) starts a fresh form.
  return (
    <EventForm
      key={key}
      state={formState}
      {...(typeof returnTo === "string" && "event" in formState ? { returnTo } : {})}
    />
  );
}

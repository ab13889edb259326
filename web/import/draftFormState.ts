// The state with which the event form opens for a proposal from any importer.

import type { EventFormState } from "@/calendar";
import type { EventDraft } from "./draft";

export type NewEventFormState = Exclude<EventFormState, { event: unknown }>;

/** Joins place and address with " · "; the address alone is dropped when the place already holds it. */
function locationText(location: string | null, meetingUrl: string | null): string {
  const place = location ?? "";
  const address = meetingUrl && !place.includes(meetingUrl) ? meetingUrl : "";
  return [place, address].filter((part) => part !== "").join(" · ");
}

/** Fields the draft does not have are left out, so the form keeps its own defaults for them. */
export function draftToFormState(
  draft: EventDraft,
  toIsoText: (wallClock: Date) => string,
): NewEventFormState {
  const state: NewEventFormState = { allDay: draft.allDay };
  if (draft.start) state.start = toIsoText(draft.start);
  if (draft.end && !draft.allDay) state.end = toIsoText(draft.end);
  const location = locationText(draft.location, draft.meetingUrl);
  if (location) state.location = location;
  if (draft.title) state.title = draft.title;
  // An address already in hand: the form does not make a new online meeting.
  if (draft.meetingUrl) state.withMeeting = false;
  return state;
}

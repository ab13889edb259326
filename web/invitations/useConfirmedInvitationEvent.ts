import { useEventsQuery, type CalendarEvent } from "@/calendar";
import type { Invitation } from "./api";
import { addDays, startOfDay, toApiTime, toZoneTime } from "@/core/time";

/** The booked event of a scheduled poll, looked up among the events of the confirmed time's day. */
export function useConfirmedInvitationEvent(invitation: Invitation | undefined): CalendarEvent | undefined {
  const option = invitation?.options.find((o) => o.id === invitation.confirmed_option_id);
  const eventId = invitation?.calendar_event_id ?? null;
  const day = startOfDay(toZoneTime(option?.starts_at ?? 0));
  const events = useEventsQuery(
    { start: toApiTime(day), end: toApiTime(addDays(day, 1)) },
    { skip: !option || eventId === null },
  );
  return events.data?.find((e) => e.id === eventId);
}

import type { CalendarAccount } from "@/accounts";
import type { CalendarEvent, EventDetailsRecord } from "@/calendar";

export function makeEvent(overrides: Partial<CalendarEvent> = {}): CalendarEvent {
  return {
    id: 7,
    title: "Planning",
    starts_at: "2026-03-03T16:00:00.000Z",
    ends_at: "2026-03-03T17:00:00.000Z",
    all_day: false,
    location: null,
    account: { id: 1, email: "ana@example.com", provider: "google", color: "#4f8fe8" },
    meeting_url: null,
    web_url: null,
    recurring: false,
    reminder_minutes: null,
    travel_minutes: null,
    share_url: null,
    ...overrides,
  };
}

export function makeDetails(overrides: Partial<EventDetailsRecord> = {}): EventDetailsRecord {
  return {
    can_edit: true,
    has_meeting: false,
    my_response: null,
    attendees: [{ email: "bo@example.com", name: "Bo", response: "pending" }],
    ...overrides,
  };
}

/** A calendar account that takes events: Google, syncing, not paused. */
export function makeAccount(id: number, overrides: Partial<CalendarAccount> = {}): CalendarAccount {
  return {
    id,
    provider: "google",
    email: `a${id}@example.com`,
    color: "#4f8fe8",
    sync_error: false,
    last_synced_at: null,
    paused: false,
    ...overrides,
  };
}

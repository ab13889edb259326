import { afterEach, describe, expect, it } from "vitest";
import type { BookingEntry } from "@/booking/api";
import { setTimeZoneOverride } from "@/core/time";
import { setSystemZone } from "@/test/calendarI18n";
import { bookingActions, forcedStart, groupByDay, initialsOf } from "./bookings";

const booking = (id: number, starts_at: string, over: Partial<BookingEntry> = {}): BookingEntry => ({
  id,
  booking_link_id: 1,
  link_title: "Chat",
  name: "Jo",
  email: "jo@example.com",
  note: null,
  starts_at,
  ends_at: new Date(Date.parse(starts_at) + 30 * 60_000).toISOString(),
  timezone: "UTC",
  status: "confirmed",
  cancelled_by: null,
  rescheduled_from: null,
  reschedulable: true,
  calendar_event_id: 5,
  answers: [],
  ...over,
});

afterEach(() => setTimeZoneOverride(null));

describe("groupByDay", () => {
  it("cuts the service's order into runs of one display-zone day; a day that comes back starts anew", () => {
    setSystemZone("UTC");
    setTimeZoneOverride("America/Mexico_City");
    const list = [
      booking(1, "2026-03-03T15:00:00Z"),
      // 23:30 in Mexico City is still the 3rd there
      booking(2, "2026-03-04T05:30:00Z"),
      booking(3, "2026-03-04T15:00:00Z"),
      booking(4, "2026-03-03T20:00:00Z"),
    ];
    const days = groupByDay(list);
    expect(days.map((d) => [d.day.getDate(), d.bookings.map((b) => b.id)])).toEqual([
      [3, [1, 2]],
      [4, [3]],
      [3, [4]],
    ]);
  });
});

describe("a booking card's buttons", () => {
  const now = Date.parse("2026-03-03T12:00:00Z");
  it.each([
    ["upcoming", {}, false, { viewEvent: true, reschedule: true, cancel: true }],
    ["cancelled", { status: "cancelled" }, false, { viewEvent: false, reschedule: false, cancel: false }],
    [
      "over",
      { starts_at: "2026-03-03T10:00:00Z", ends_at: "2026-03-03T11:00:00Z" },
      false,
      { viewEvent: true, reschedule: false, cancel: false },
    ],
    [
      "without an event",
      { calendar_event_id: null },
      false,
      { viewEvent: false, reschedule: true, cancel: true },
    ],
    [
      "not reschedulable",
      { reschedulable: false },
      false,
      { viewEvent: true, reschedule: false, cancel: true },
    ],
    [
      "once rescheduling was found unavailable",
      {},
      true,
      { viewEvent: true, reschedule: false, cancel: true },
    ],
  ])("%s", (_name, over: Partial<BookingEntry>, unavailable, actions) => {
    expect(bookingActions(booking(1, "2026-03-04T15:00:00Z", over), now, unavailable)).toEqual(actions);
  });
});

describe("small helpers", () => {
  it.each([
    ["Ana María López", "AM"],
    ["  ana  ", "A"],
    ["", ""],
  ])("initials of %j are %j", (name, initials) => expect(initialsOf(name)).toBe(initials));

  it("reads another time as the display zone's wall clock, only with a complete date", () => {
    setSystemZone("UTC");
    setTimeZoneOverride("America/Mexico_City");
    expect(forcedStart("2026-03-05", "09:30")).toBe("2026-03-05T15:30:00.000Z");
    expect(forcedStart("202-03-05", "09:30")).toBeNull();
  });
});

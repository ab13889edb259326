import { afterEach, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { setSystemZone } from "@/test/calendarI18n";
import { allDayDate, eventWallClockRange, localDateText } from "./allDay";
import { buildEventPayload, updatePayloadOf, type EventFormValues } from "./payload";

const base: EventFormValues = {
  accountId: 3,
  allDay: false,
  attendees: ["bo@example.com"],
  start: new Date(2026, 2, 3, 9, 0),
  end: new Date(2026, 2, 3, 10, 30),
  location: "  Room 2  ",
  timezone: "America/Mexico_City",
  title: "  Planning ",
  travelMinutes: 15,
  withMeeting: true,
};

afterEach(() => setTimeZoneOverride(null));

describe("buildEventPayload", () => {
  it.each([
    // system zone, display zone, expected start, expected end
    ["UTC", "America/Mexico_City", "2026-03-03T15:00:00.000Z", "2026-03-03T16:30:00.000Z"],
    ["America/Mexico_City", null, "2026-03-03T15:00:00.000Z", "2026-03-03T16:30:00.000Z"],
    ["Asia/Kolkata", "Europe/Madrid", "2026-03-03T08:00:00.000Z", "2026-03-03T09:30:00.000Z"],
    ["Pacific/Auckland", "Asia/Kolkata", "2026-03-03T03:30:00.000Z", "2026-03-03T05:00:00.000Z"],
  ])(
    "sends a timed wall-clock time as the UTC instant (system %s, display %s)",
    (system, display, start, end) => {
      setSystemZone(system);
      setTimeZoneOverride(display);
      const payload = buildEventPayload({
        ...base,
        start: new Date(2026, 2, 3, 9, 0),
        end: new Date(2026, 2, 3, 10, 30),
      });
      expect(payload).toEqual({
        all_day: false,
        attendees: ["bo@example.com"],
        calendar_account_id: 3,
        starts_at: start,
        ends_at: end,
        location: "Room 2",
        timezone: "America/Mexico_City",
        title: "Planning",
        travel_minutes: 15,
        with_meeting: true,
      });
    },
  );

  it.each(["America/Los_Angeles", "UTC", "Pacific/Kiritimati"])(
    "all-day dates are calendar dates, the end exclusive, in %s",
    (zone) => {
      setSystemZone(zone);
      const cases: [Date, Date, string, string][] = [
        // a one-day event: the form's end is ignored unless it is a later date
        [new Date(2026, 2, 3, 9), new Date(2026, 2, 3, 10), "2026-03-03", "2026-03-04"],
        [new Date(2026, 0, 31), new Date(2026, 0, 31), "2026-01-31", "2026-02-01"],
        [new Date(2026, 11, 31), new Date(2026, 11, 30), "2026-12-31", "2027-01-01"],
        [new Date(2028, 1, 28), new Date(2028, 1, 28), "2028-02-28", "2028-02-29"],
        // an edited span of three days keeps its span
        [new Date(2026, 2, 3), new Date(2026, 2, 6), "2026-03-03", "2026-03-06"],
      ];
      for (const [start, end, startsAt, endsAt] of cases) {
        const payload = buildEventPayload({ ...base, allDay: true, start, end });
        expect(payload).toMatchObject({
          all_day: true,
          starts_at: startsAt,
          ends_at: endsAt,
          travel_minutes: null,
          with_meeting: false,
        });
      }
    },
  );

  it("sends an empty location as null, and an update without the account", () => {
    const payload = buildEventPayload({ ...base, location: "   " });
    expect(payload.location).toBeNull();
    const update = updatePayloadOf(payload);
    expect(update).not.toHaveProperty("calendar_account_id");
    expect(update.title).toBe("Planning");
  });
});

describe("all-day dates", () => {
  it.each(["America/Los_Angeles", "America/Mexico_City", "UTC", "Europe/Madrid", "Pacific/Auckland"])(
    "stay on their own day and survive a round trip in %s, also with a display zone",
    (zone) => {
      setSystemZone(zone);
      for (const display of [null, "Asia/Tokyo", "America/Anchorage"]) {
        setTimeZoneOverride(display);
        const event = { all_day: true, starts_at: "2026-03-03T00:00:00.000000Z", ends_at: "2026-03-06" };
        const { start, end } = eventWallClockRange(event);
        expect([localDateText(start), start.getHours()]).toEqual(["2026-03-03", 0]);
        expect(localDateText(end)).toBe("2026-03-06");
        const saved = buildEventPayload({ ...base, allDay: true, start, end });
        expect([saved.starts_at, saved.ends_at]).toEqual(["2026-03-03", "2026-03-06"]);
      }
    },
  );

  it("reads an end that is not after the start as start plus one day, and short texts from 0-1-1", () => {
    setSystemZone("America/Mexico_City");
    const { end } = eventWallClockRange({ all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-03" });
    expect(localDateText(end)).toBe("2026-03-04");
    expect(localDateText(allDayDate("2026"))).toBe("2026-01-01");
    expect(localDateText(allDayDate(""))).toBe("0000-01-01");
  });

  it("shows timed events through the display zone", () => {
    setSystemZone("America/Mexico_City");
    setTimeZoneOverride("Europe/Madrid");
    const { start } = eventWallClockRange({
      all_day: false,
      starts_at: "2026-03-03T15:00:00Z",
      ends_at: "2026-03-03T16:00:00Z",
    });
    expect([start.getHours(), start.getMinutes()]).toEqual([16, 0]);
  });
});

import { afterEach, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone } from "@/test/calendarI18n";
import { nextFullHourOn, toCalendarGridEvents } from "./gridEvents";

const wallClock = (d: Date) =>
  `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")} ` +
  `${String(d.getHours()).padStart(2, "0")}:${String(d.getMinutes()).padStart(2, "0")}`;

afterEach(() => setTimeZoneOverride(null));

describe("toCalendarGridEvents", () => {
  const account = (provider: "google" | "microsoft" | "icloud" | "ics" | "device") => ({
    id: 4,
    email: "x@example.com",
    provider,
    color: "#12ab9f",
  });

  it.each<[string, Parameters<typeof makeEvent>[0], boolean, boolean]>([
    // name, event, in the conflict set, may be dragged
    ["timed google event in a conflict", { id: 1 }, true, true],
    ["timed microsoft event", { id: 2, account: account("microsoft") }, false, true],
    ["timed icloud event", { id: 3, account: account("icloud") }, false, true],
    ["subscribed calendar", { id: 4, account: account("ics") }, false, false],
    ["this computer's calendar", { id: 5, account: account("device") }, false, false],
    ["all-day event", { id: 6, all_day: true, starts_at: "2026-03-03", ends_at: "2026-03-04" }, false, false],
    ["a blocking rule's block", { id: 7, title: "Busy", block_source_id: 1 }, false, false],
    ["an event that names no block", { id: 8, block_source_id: null }, false, true],
  ])("%s", (_name, fields, conflict, draggable) => {
    const event = makeEvent(fields);
    const [grid] = toCalendarGridEvents([event], new Set(conflict ? [event.id] : [99]));
    expect(grid).toMatchObject({
      id: String(event.id),
      title: event.title,
      allDay: event.all_day,
      borderColor: event.account.color,
      backgroundColor: `${event.account.color}33`,
      classNames: conflict ? ["qx-conflict"] : [],
      durationEditable: false,
      startEditable: draggable,
    });
    expect(grid!.extendedProps.event).toBe(event);
  });

  it.each([
    ["America/Mexico_City", null, "2026-03-03 10:00", "2026-03-03 11:00"],
    ["America/Mexico_City", "Europe/Madrid", "2026-03-03 17:00", "2026-03-03 18:00"],
    ["Asia/Tokyo", "America/Los_Angeles", "2026-03-03 08:00", "2026-03-03 09:00"],
  ])("places timed events on the display zone's clock (system %s, display %s)", (system, display, s, e) => {
    setSystemZone(system);
    setTimeZoneOverride(display);
    const [grid] = toCalendarGridEvents([makeEvent()], new Set());
    expect([wallClock(grid!.start), wallClock(grid!.end)]).toEqual([s, e]);
  });

  it.each(["Pacific/Honolulu", "UTC", "Pacific/Kiritimati"])(
    "places all-day events on their own dates, whatever the zones (%s)",
    (system) => {
      setSystemZone(system);
      for (const display of [null, "Asia/Tokyo", "America/Anchorage"]) {
        setTimeZoneOverride(display);
        const events = [
          makeEvent({
            id: 1,
            all_day: true,
            starts_at: "2026-03-15T00:00:00.000000Z",
            ends_at: "2026-03-18",
          }),
          makeEvent({ id: 2, all_day: true, starts_at: "2026-12-31", ends_at: "2026-12-31" }),
        ];
        const [trip, eve] = toCalendarGridEvents(events, new Set());
        expect([wallClock(trip!.start), wallClock(trip!.end)]).toEqual([
          "2026-03-15 00:00",
          "2026-03-18 00:00",
        ]);
        expect([wallClock(eve!.start), wallClock(eve!.end)]).toEqual([
          "2026-12-31 00:00",
          "2027-01-01 00:00",
        ]);
      }
    },
  );
});

describe("nextFullHourOn", () => {
  it.each([
    ["2026-03-05", "2026-03-03 09:20:45.123", "2026-03-05 10:00"],
    ["2026-03-03", "2026-03-03 10:00:00.000", "2026-03-03 11:00"],
    ["2026-03-03", "2026-03-03 00:00:00.001", "2026-03-03 01:00"],
    ["2026-03-31", "2026-03-03 23:30:00.000", "2026-04-01 00:00"],
  ])("on %s at %s gives %s", (day, now, expected) => {
    setSystemZone("America/Mexico_City");
    const [date, time] = now.split(" ");
    const start = nextFullHourOn(new Date(`${day}T15:45:00`), new Date(`${date}T${time}`));
    expect(wallClock(start)).toBe(expected);
    expect([start.getSeconds(), start.getMilliseconds()]).toEqual([0, 0]);
  });
});

// @ts-check
// The desktop's calendar store (evolution-data-server) for one test: the files it reads when the test's
// private bus starts it on demand, written beforehand into the test's own folders: the local calendar
// "On This Computer" and a mail identity that names the user's own address (so the user's answer to an
// invitation can be told).
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

/** What the store's services need in their environment on a private bus: settings kept in memory. */
export const calendarServiceEnv = { GSETTINGS_BACKEND: "memory" };

/** @param {Date} at @returns {string} the iCalendar UTC date-time, 20240510T070000Z */
export function icsInstant(at) {
  return at
    .toISOString()
    .replace(/[-:]/g, "")
    .replace(/\.\d{3}/, "");
}

/** @param {Date} day its UTC date @returns {string} the iCalendar date, 20240510 */
export function icsDate(day) {
  return day.toISOString().slice(0, 10).replace(/-/g, "");
}

/**
 * One VEVENT. Times are UTC instants, or UTC dates for an all-day event (`allDay`, end exclusive).
 * @param {{ uid: string, summary: string, start: Date, end: Date, allDay?: boolean, lines?: string[] }} event
 *   `lines` are further content lines (RRULE, STATUS, ATTENDEE…) as written
 */
export function vevent(event) {
  const when = event.allDay
    ? [`DTSTART;VALUE=DATE:${icsDate(event.start)}`, `DTEND;VALUE=DATE:${icsDate(event.end)}`]
    : [`DTSTART:${icsInstant(event.start)}`, `DTEND:${icsInstant(event.end)}`];
  return [
    "BEGIN:VEVENT",
    `UID:${event.uid}`,
    "DTSTAMP:20240101T000000Z",
    ...when,
    `SUMMARY:${event.summary}`,
    ...(event.lines ?? []),
    "END:VEVENT",
  ].join("\r\n");
}

/**
 * Writes the local calendar and the user's mail identity. Must run before the store's services start.
 * @param {{ dataHome: string, configHome: string }} folders the XDG data and config folders of the bus
 * @param {{ events: string[], userAddress: string }} content VEVENT texts and the user's e-mail address
 */
export function seedDesktopCalendar(folders, content) {
  const calendarDir = join(folders.dataHome, "evolution/calendar/system");
  mkdirSync(calendarDir, { recursive: true });
  const calendar = [
    "BEGIN:VCALENDAR",
    "VERSION:2.0",
    "PRODID:-//Tembrio tests//EN",
    ...content.events,
    "END:VCALENDAR",
    "",
  ].join("\r\n");
  writeFileSync(join(calendarDir, "calendar.ics"), calendar);

  const sourcesDir = join(folders.configHome, "evolution/sources");
  mkdirSync(sourcesDir, { recursive: true });
  const identity = [
    "[Data Source]",
    "DisplayName=Me",
    "Enabled=true",
    "Parent=",
    "",
    "[Mail Identity]",
    `Address=${content.userAddress}`,
    "Name=Me",
    "",
  ].join("\n");
  writeFileSync(join(sourcesDir, "tembrio-test-identity.source"), identity);
}

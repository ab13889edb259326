import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { setTimeZoneOverride } from "@/core/time/zone";
import { parseIcs, parseIcsFile, type EventDraft } from "./index";

const savedTz = process.env.TZ;
beforeEach(() => {
  process.env.TZ = "UTC";
  setTimeZoneOverride(null);
});
afterEach(() => {
  process.env.TZ = savedTz;
  setTimeZoneOverride(null);
});

/** Content lines joined with CRLF, as calendar writers send them. */
const ics = (...lines: string[]) => lines.join("\r\n");
/** One VEVENT wrapped in a calendar. */
const event = (...lines: string[]) =>
  ics("BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VEVENT", ...lines, "END:VEVENT", "END:VCALENDAR");
const start = "DTSTART:20250310T090000Z";

type Shown = Omit<EventDraft, "start" | "end"> & { start: string | null; end: string | null };

/** The draft's dates as ISO text, the rest as it is. */
function shown(draft: EventDraft | undefined): Shown | undefined {
  if (!draft) return draft;
  return { ...draft, start: draft.start?.toISOString() ?? null, end: draft.end?.toISOString() ?? null };
}

describe("parseIcs", () => {
  it.each<[string, string, Partial<Shown>]>([
    [
      "folded lines (space and tab) are unfolded",
      event(start, "SUMMARY:Team\r\n  sync\r\n\t weekly"),
      { title: "Team sync weekly" },
    ],
    [
      "lone CR and LF line ends",
      "BEGIN:VEVENT\rDTSTART:20250310T090000Z\nSUMMARY:Mixed\r\nEND:VEVENT",
      { title: "Mixed" },
    ],
    [
      "colons and semicolons inside quoted parameters",
      event(
        start,
        'LOCATION;ALTREP="https://maps.example/a:b;c":Room 1',
        'SUMMARY;X-NOTE="a:b":Plan: phase 2',
      ),
      { location: "Room 1", title: "Plan: phase 2" },
    ],
    [
      "a repeated parameter keeps its last value",
      event("DTSTART;TZID=Nowhere/Else;TZID=America/New_York:20250310T090000"),
      { start: "2025-03-10T13:00:00.000Z" },
    ],
    [
      "a quoted TZID",
      event('DTSTART;TZID="America/New_York":20250310T090000'),
      { start: "2025-03-10T13:00:00.000Z" },
    ],
    [
      "an alarm's properties do not leak into the event",
      event(
        start,
        "BEGIN:VALARM",
        "TRIGGER:-PT15M",
        "DESCRIPTION:https://zoom.us/j/999",
        "SUMMARY:Alarm",
        "END:VALARM",
        "SUMMARY:Review",
      ),
      { title: "Review", meetingUrl: null },
    ],
    [
      "TEXT escapes in summary and location",
      event(
        start,
        "SUMMARY:Re: Fwd: Team sync\\, weekly",
        "LOCATION:Room 1\\; floor 2\\nNorth \\\\n wing \\x",
      ),
      { title: "Team sync, weekly", location: "Room 1; floor 2\nNorth \\n wing \\x" },
    ],
    ["an empty location is null", event(start, "LOCATION:", "SUMMARY:x"), { location: null }],
    ["no summary gives an empty title", event(start), { title: "" }],
    [
      "a BOM and surrounding white space are trimmed",
      "\uFEFFBEGIN:VEVENT\nDTSTART:20250310T090000Z  \nEND:VEVENT \t",
      { title: "" },
    ],
    [
      "names and component names in any case",
      ics("begin:vevent", "dtstart:20250310T090000Z", "Summary:Low", "end:vevent"),
      { title: "Low" },
    ],
    [
      "white space around component names, within ASCII and beyond",
      ics("BEGIN: \u00a0vEvent", "DTSTART:20250310T090000Z", "SUMMARY:Spaced", "END:\tVEVENT\u2003"),
      { title: "Spaced" },
    ],
    [
      "the first of a repeated property counts",
      event(start, "SUMMARY:First", "SUMMARY:Second", "DTSTART:20260101T000000Z"),
      { title: "First", start: "2025-03-10T09:00:00.000Z" },
    ],
    ["status TENTATIVE is kept", event(start, "STATUS:TENTATIVE", "SUMMARY:Maybe"), { title: "Maybe" }],
    ["DTEND", event(start, "DTEND:20250310T100000Z"), { end: "2025-03-10T10:00:00.000Z" }],
    [
      "an end before the start is kept",
      event(start, "DTEND:20250310T080000Z"),
      { end: "2025-03-10T08:00:00.000Z" },
    ],
    [
      "DURATION when there is no DTEND",
      event(start, "DURATION:PT1H30M"),
      { end: "2025-03-10T10:30:00.000Z" },
    ],
    [
      "DURATION when DTEND does not read",
      event(start, "DTEND:tomorrow", "DURATION:P1D"),
      { end: "2025-03-11T09:00:00.000Z" },
    ],
    [
      "DTEND wins over DURATION",
      event(start, "DURATION:P1D", "DTEND:20250310T093000Z"),
      { end: "2025-03-10T09:30:00.000Z" },
    ],
    ["an unreadable duration leaves no end", event(start, "DURATION:-PT15M"), { end: null }],
    ["a duration beyond the date range leaves no end", event(start, "DURATION:P99999999999W"), { end: null }],
    [
      "all day: end is null whatever DTEND says",
      event("DTSTART;VALUE=DATE:20250310", "DTEND;VALUE=DATE:20250311", "DURATION:P2D"),
      { allDay: true, start: "2025-03-10T00:00:00.000Z", end: null },
    ],
    [
      "X-GOOGLE-CONFERENCE wins over the description",
      event(
        start,
        "DESCRIPTION:Join https://zoom.us/j/1",
        "X-GOOGLE-CONFERENCE:https://meet.google.com/abc-defg-hij",
      ),
      { meetingUrl: "https://meet.google.com/abc-defg-hij" },
    ],
    [
      "URL before location",
      event(start, "LOCATION:https://zoom.us/j/2", "URL:https://whereby.com/room"),
      { meetingUrl: "https://whereby.com/room" },
    ],
    [
      "the location before the description",
      event(start, "DESCRIPTION:https://zoom.us/j/4", "LOCATION:https://zoom.us/j/3"),
      { meetingUrl: "https://zoom.us/j/3" },
    ],
    [
      "an escaped line break ends a link in the description",
      event(start, "DESCRIPTION:Link: https://zoom.us/j/5\\nPasscode 1"),
      { meetingUrl: "https://zoom.us/j/5" },
    ],
    [
      "a plain-web meeting address is not taken",
      event(start, "DESCRIPTION:http://zoom.us/j/6"),
      { meetingUrl: null },
    ],
  ])("%s", (_name, text, expected) => {
    const drafts = parseIcs(text);
    expect(drafts).toHaveLength(1);
    expect(shown(drafts[0])).toMatchObject(expected);
  });

  it("builds a whole draft with every field, in file order", () => {
    const text = event(
      "DTSTART:20250310T090000Z",
      "DTEND:20250310T100000Z",
      "SUMMARY:Planning",
      "LOCATION:Room 4",
      "DESCRIPTION:https://acme.webex.com/meet/x",
    );
    expect(
      parseIcs(`${text}\r\n${event("DTSTART;VALUE=DATE:20250311", "SUMMARY:Offsite")}`).map(shown),
    ).toEqual([
      {
        allDay: false,
        start: "2025-03-10T09:00:00.000Z",
        end: "2025-03-10T10:00:00.000Z",
        location: "Room 4",
        meetingUrl: "https://acme.webex.com/meet/x",
        title: "Planning",
      },
      {
        allDay: true,
        start: "2025-03-11T00:00:00.000Z",
        end: null,
        location: null,
        meetingUrl: null,
        title: "Offsite",
      },
    ]);
  });

  it.each([
    ["a cancelled event, in any case", event(start, "STATUS:cancelled")],
    ["no DTSTART", event("SUMMARY:No start")],
    ["a DTSTART of another shape", event("DTSTART:2025-03-10T09:00:00")],
    ["an offset in the DTSTART", event("DTSTART:20250310T090000+0100")],
    ["no VEVENT at all", ics("BEGIN:VCALENDAR", "BEGIN:VTODO", start, "END:VTODO", "END:VCALENDAR")],
    ["an event that is never closed", ics("BEGIN:VEVENT", start)],
    ["empty text", ""],
    ["lines without a colon outside quotes", 'BEGIN:VEVENT\nDTSTART;X="a:b"\nEND:VEVENT'],
  ])("yields no draft for %s", (_name, text) => {
    expect(parseIcs(text)).toEqual([]);
  });

  it("keeps the earlier events when the last one is not closed", () => {
    const text = ics(
      "BEGIN:VEVENT",
      start,
      "SUMMARY:One",
      "END:VEVENT",
      "BEGIN:VEVENT",
      start,
      "SUMMARY:Two",
    );
    expect(parseIcs(text).map((d) => d.title)).toEqual(["One"]);
  });

  it("discards an open event when the next one begins", () => {
    const text = ics(
      "BEGIN:VEVENT",
      start,
      "SUMMARY:Lost",
      "BEGIN:VEVENT",
      start,
      "SUMMARY:Kept",
      "END:VEVENT",
    );
    expect(parseIcs(text).map((d) => d.title)).toEqual(["Kept"]);
  });

  it("ends an event at END:VEVENT even inside an unclosed alarm, and ignores stray ENDs", () => {
    const text = ics(
      "END:VEVENT",
      "BEGIN:VEVENT",
      start,
      "BEGIN:VALARM",
      "END:VEVENT",
      "SUMMARY:Outside",
      "BEGIN:VEVENT",
      start,
      "END:VALARM",
      "END:VALARM",
      "SUMMARY:Second",
      "END:VEVENT",
    );
    expect(parseIcs(text).map((d) => d.title)).toEqual(["", "Second"]);
  });

  it("reads one draft from a file with a time zone block, an alarm and a folded description", () => {
    const text = ics(
      "BEGIN:VCALENDAR",
      "BEGIN:VTIMEZONE",
      "TZID:America/New_York",
      "BEGIN:STANDARD",
      "DTSTART:19701101T020000",
      "TZOFFSETFROM:-0400",
      "TZOFFSETTO:-0500",
      "END:STANDARD",
      "END:VTIMEZONE",
      "BEGIN:VEVENT",
      "DTSTART;TZID=America/New_York:20250310T090000",
      "SUMMARY:Sync",
      "DESCRIPTION:Agenda and the link: https://teams.microsoft.com/l/meetup-join/19",
      " %3ameeting_abc",
      "BEGIN:VALARM",
      "TRIGGER:-PT10M",
      "DESCRIPTION:Reminder https://meet.google.com/zzz-zzzz-zzz",
      "END:VALARM",
      "END:VEVENT",
      "END:VCALENDAR",
    );
    expect(parseIcs(text).map(shown)).toEqual([
      {
        allDay: false,
        start: "2025-03-10T13:00:00.000Z",
        end: null,
        location: null,
        meetingUrl: "https://teams.microsoft.com/l/meetup-join/19%3ameeting_abc",
        title: "Sync",
      },
    ]);
  });
});

describe("parseIcsFile: the invitation rule", () => {
  const body = ics("BEGIN:VEVENT", start, "END:VEVENT");
  it.each([
    [
      "METHOD:REQUEST with an ORGANIZER line with parameters",
      ["METHOD:REQUEST", "ORGANIZER;CN=Ana:mailto:a@x.example"],
      true,
    ],
    ["any case, trailing white space", ["method:request \t", "organizer:mailto:a@x.example"], true],
    [
      "the two lines anywhere, after the events",
      ["X:1", "ORGANIZER:mailto:a@x.example", "METHOD:REQUEST"],
      true,
    ],
    ["a folded method line", ["METHOD:REQ", " UEST", "ORGANIZER:mailto:a@x.example"], true],
    ["method PUBLISH", ["METHOD:PUBLISH", "ORGANIZER:mailto:a@x.example"], false],
    ["METHOD:REQUEST without an ORGANIZER line", ["METHOD:REQUEST"], false],
    ["leading white space before the method", ["\tMETHOD:REQUEST", "ORGANIZER:mailto:a@x.example"], false],
    ["more after the method", ["METHOD:REQUEST-X", "ORGANIZER:mailto:a@x.example"], false],
    ["an ORGANIZER-like name", ["METHOD:REQUEST", "ORGANIZERS:mailto:a@x.example"], false],
  ])("%s: %s", (_name, lines, invitation) => {
    const file = parseIcsFile(ics(...lines, body));
    expect(file.invitation).toBe(invitation);
    expect(file.drafts).toHaveLength(1);
  });
});

import { describe, expect, it } from "vitest";
import { parseIcs } from "./index";

// A zone the file defines under a private name, as calendar servers write them: daylight time from the last
// Sunday of March at 02:00, standard time from the last Sunday of October at 03:00.
const privateZone = [
  "BEGIN:VTIMEZONE",
  "TZID:Customized Time Zone",
  "BEGIN:STANDARD",
  "DTSTART:16010101T030000",
  "TZOFFSETFROM:+0200",
  "TZOFFSETTO:+0100",
  "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=10",
  "END:STANDARD",
  "BEGIN:DAYLIGHT",
  "DTSTART:16010101T020000",
  "TZOFFSETFROM:+0100",
  "TZOFFSETTO:+0200",
  "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=3",
  "END:DAYLIGHT",
  "END:VTIMEZONE",
];
const fixedZone = [
  "BEGIN:VTIMEZONE",
  "TZID:Office (UTC+05:30)",
  "BEGIN:STANDARD",
  "DTSTART:16010101T000000",
  "TZOFFSETFROM:+0530",
  "TZOFFSETTO:+0530",
  "END:STANDARD",
  "END:VTIMEZONE",
];

function startOf(tzid: string, value: string, zones = [...privateZone, ...fixedZone]) {
  const text = [
    "BEGIN:VCALENDAR",
    ...zones,
    "BEGIN:VEVENT",
    `DTSTART;TZID="${tzid}":${value}`,
    "SUMMARY:Review",
    "END:VEVENT",
    "END:VCALENDAR",
  ].join("\r\n");
  return parseIcs(text)[0]?.start;
}

describe("zones the file defines", () => {
  // The computer's zone is the test run's; a draft's start is a local wall-clock value of it, so the
  // expected instants are compared through the same conversion.
  const local = (iso: string) => new Date(iso).getTime();

  it.each([
    ["winter", "20250115T090000", "2025-01-15T08:00:00Z"],
    ["summer", "20250715T090000", "2025-07-15T07:00:00Z"],
    ["the day after daylight time begins", "20250331T090000", "2025-03-31T07:00:00Z"],
    ["the day before standard time returns", "20251025T090000", "2025-10-25T07:00:00Z"],
    ["the day standard time returns, after 03:00", "20251026T090000", "2025-10-26T08:00:00Z"],
  ])("a yearly rule: %s", (_name, value, instant) => {
    expect(startOf("Customized Time Zone", value)?.getTime()).toBe(local(instant));
  });

  it("a fixed offset", () => {
    expect(startOf("Office (UTC+05:30)", "20250310T090000")?.getTime()).toBe(local("2025-03-10T03:30:00Z"));
  });

  it("a database or Windows name wins over the file's own definition of it", () => {
    const misdefined = privateZone.map((line) =>
      line.startsWith("TZID:") ? "TZID:W. Europe Standard Time" : line.replace("+0100", "+0900"),
    );
    expect(startOf("W. Europe Standard Time", "20250115T090000", misdefined)?.getTime()).toBe(
      local("2025-01-15T08:00:00Z"),
    );
  });

  it("an unreadable definition leaves the time floating", () => {
    const broken = privateZone.map((line) =>
      line.startsWith("TZOFFSETTO:+0100") ? "TZOFFSETTO:soon" : line,
    );
    const start = startOf("Customized Time Zone", "20250115T090000", broken);
    expect([start?.getHours(), start?.getMinutes()]).toEqual([9, 0]);
  });
});

describe("a file that defines its zones after its events", () => {
  const local = (iso: string) => new Date(iso).getTime();
  const event = (summary: string, ...lines: string[]) => [
    "BEGIN:VEVENT",
    ...lines,
    `SUMMARY:${summary}`,
    "END:VEVENT",
  ];

  it("times the events before the definition by it, keeps their order and leaves unknown zones floating", () => {
    const text = [
      "BEGIN:VCALENDAR",
      ...event(
        "Before",
        'DTSTART;TZID="Customized Time Zone":20250115T090000',
        'DTEND;TZID="Customized Time Zone":20250115T100000',
      ),
      ...event("Nowhere", "DTSTART;TZID=Nowhere Standard:20250115T090000"),
      ...event(
        "Ends in the office",
        "DTSTART:20250310T000000Z",
        'DTEND;TZID="Office (UTC+05:30)":20250310T090000',
      ),
      ...privateZone,
      ...event("After", 'DTSTART;TZID="Customized Time Zone":20250715T090000'),
      ...fixedZone,
      "END:VCALENDAR",
    ].join("\r\n");
    const drafts = parseIcs(text);
    expect(drafts.map((d) => d.title)).toEqual(["Before", "Nowhere", "Ends in the office", "After"]);
    const [before, nowhere, office, after] = drafts;
    expect([before?.start?.getTime(), before?.end?.getTime()]).toEqual([
      local("2025-01-15T08:00:00Z"),
      local("2025-01-15T09:00:00Z"),
    ]);
    expect([nowhere?.start?.getHours(), nowhere?.start?.getMinutes()]).toEqual([9, 0]);
    expect(office?.end?.getTime()).toBe(local("2025-03-10T03:30:00Z"));
    expect(after?.start?.getTime()).toBe(local("2025-07-15T07:00:00Z"));
  });

  it("finds a definition spelled in lower case, after a text that names VTIMEZONE, with lone CR line ends", () => {
    const text = [
      ...event("Mentions BEGIN:VTIMEZONE", 'DTSTART;TZID="Office (UTC+05:30)":20250310T090000'),
      // Names and components in lower case; values as they were.
      ...fixedZone.map((line) =>
        /^(BEGIN|END):/.test(line) ? line.toLowerCase() : line.replace(/^\w+/, (name) => name.toLowerCase()),
      ),
    ].join("\r");
    expect(parseIcs(text)[0]?.start?.getTime()).toBe(local("2025-03-10T03:30:00Z"));
  });
});

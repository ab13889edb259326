// @ts-check
// A large calendar shaped like a real export: a time-zone block, events in a named zone, in UTC and all
// day, folded descriptions with escapes, attendees, alarms and recurrence rules. Seeded, so every run
// parses the same text.

/** @param {number} seed */
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

/** Folds a content line at 75 characters as calendar writers do. @param {string} line */
function fold(line) {
  const parts = [];
  for (let i = 0; i < line.length; i += 74)
    parts.push((i === 0 ? "" : " ") + line.slice(i, i + 74));
  return parts.join("\r\n");
}

const pad = (/** @type {number} */ n, width = 2) =>
  String(n).padStart(width, "0");

/** @param {Date} d */
const stamp = (d) =>
  `${d.getUTCFullYear()}${pad(d.getUTCMonth() + 1)}${pad(d.getUTCDate())}T${pad(d.getUTCHours())}${pad(d.getUTCMinutes())}00`;

const words =
  "budget review sync planning design launch retro standup offsite interview demo roadmap".split(
    " ",
  );

/** @param {number} count */
export function generateCalendar(count, seed = 21) {
  const next = random(seed);
  const pick = (/** @type {string[]} */ list) =>
    list[Math.floor(next() * list.length)];
  const lines = [
    "BEGIN:VCALENDAR",
    "VERSION:2.0",
    "PRODID:-//Bench//Generated calendar//EN",
    "METHOD:PUBLISH",
    "BEGIN:VTIMEZONE",
    "TZID:America/New_York",
    "BEGIN:DAYLIGHT",
    "TZOFFSETFROM:-0500",
    "TZOFFSETTO:-0400",
    "TZNAME:EDT",
    "DTSTART:19700308T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
    "END:DAYLIGHT",
    "BEGIN:STANDARD",
    "TZOFFSETFROM:-0400",
    "TZOFFSETTO:-0500",
    "TZNAME:EST",
    "DTSTART:19701101T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU",
    "END:STANDARD",
    "END:VTIMEZONE",
  ];
  const base = Date.UTC(2025, 0, 6, 14, 0);
  for (let i = 0; i < count; i += 1) {
    const start = new Date(base + Math.floor(next() * 365 * 24) * 3_600_000);
    const end = new Date(
      start.getTime() + (1 + Math.floor(next() * 4)) * 1_800_000,
    );
    const kind = next();
    lines.push(
      "BEGIN:VEVENT",
      `UID:event-${i}@bench.example`,
      `DTSTAMP:${stamp(start)}Z`,
    );
    if (kind < 0.6) {
      lines.push(
        `DTSTART;TZID=America/New_York:${stamp(start)}`,
        `DTEND;TZID=America/New_York:${stamp(end)}`,
      );
    } else if (kind < 0.9) {
      lines.push(
        `DTSTART:${stamp(start)}Z`,
        `DURATION:PT${1 + Math.floor(next() * 3)}H30M`,
      );
    } else {
      lines.push(
        `DTSTART;VALUE=DATE:${stamp(start).slice(0, 8)}`,
        `DTEND;VALUE=DATE:${stamp(end).slice(0, 8)}`,
      );
    }
    lines.push(
      `SUMMARY:${next() < 0.2 ? "Re: " : ""}${pick(words)} ${pick(words)}\\, week ${i % 52}`,
      `LOCATION:Room ${i % 40}\\; floor ${i % 7}`,
      fold(
        `DESCRIPTION:Agenda for the ${pick(words)} meeting.\\nJoin at https://meet.google.com/abc-defg-${pad(i % 1000, 3)}\\n` +
          `Notes: ${Array.from({ length: 12 }, () => pick(words)).join(" ")}\\, bring ${pick(words)} slides.`,
      ),
      `ORGANIZER;CN="Organiser ${i % 9}":mailto:org${i % 9}@bench.example`,
      fold(
        `ATTENDEE;CUTYPE=INDIVIDUAL;ROLE=REQ-PARTICIPANT;PARTSTAT=NEEDS-ACTION;CN="Guest ${i % 13}";RSVP=TRUE:mailto:guest${i % 13}@bench.example`,
      ),
      `STATUS:${next() < 0.05 ? "CANCELLED" : "CONFIRMED"}`,
      "TRANSP:OPAQUE",
    );
    if (next() < 0.3) lines.push("RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=MO,WE");
    if (next() < 0.5) {
      lines.push(
        "BEGIN:VALARM",
        "ACTION:DISPLAY",
        "DESCRIPTION:Reminder",
        "TRIGGER:-PT15M",
        "END:VALARM",
      );
    }
    lines.push("END:VEVENT");
  }
  lines.push("END:VCALENDAR", "");
  return lines.join("\r\n");
}

// Hostile and broken input: the reader must never throw, and every draft it returns must be usable (real
// dates, a bounded title), whatever the text.

import fc from "fast-check";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { parseIcs, parseIcsFile, type EventDraft } from "./index";
import { unescapeIcsText, UnfoldedLines, UpperNames } from "./icsText";
import { fixtureFiles } from "@/test/icsFixtures";

const savedTz = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Europe/Madrid";
});
afterAll(() => {
  process.env.TZ = savedTz;
});

const fragments = [
  "BEGIN:VEVENT",
  "END:VEVENT",
  "BEGIN:VALARM",
  "END:VALARM",
  "BEGIN:VCALENDAR",
  "DTSTART",
  "DTEND",
  "DURATION:P",
  "STATUS:CANCELLED",
  "SUMMARY:",
  "LOCATION:",
  "DESCRIPTION:https://zoom.us/j/",
  "URL:",
  "X-GOOGLE-CONFERENCE:",
  "METHOD:REQUEST",
  "ORGANIZER;CN=",
  ";TZID=America/New_York",
  ";TZID=",
  ";VALUE=DATE",
  ":",
  ";",
  "=",
  '"',
  "\\",
  "\\n",
  "\r\n",
  "\n",
  "\r",
  " ",
  "\t",
  "T",
  "Z",
  "W",
  "H",
  "M",
  "20250310",
  "0900",
  "99999999999999999999",
  "\uFEFF",
  "\uD83D",
  "\u{1F4C5}",
];

const icsLike = fc
  .array(fc.oneof(fc.constantFrom(...fragments), fc.string({ maxLength: 4, unit: "binary" })), {
    maxLength: 200,
  })
  .map((parts) => parts.join(""));

function expectUsable(drafts: EventDraft[]) {
  for (const draft of drafts) {
    expect(Number.isFinite(draft.start?.getTime())).toBe(true);
    if (draft.end) expect(Number.isFinite(draft.end.getTime())).toBe(true);
    if (draft.allDay) expect(draft.end).toBeNull();
    expect(typeof draft.title).toBe("string");
    expect(draft.title.length).toBeLessThanOrEqual(120);
    expect(draft.location).not.toBe("");
  }
}

/** The line rule written the plain way: normalise line ends, unfold, split. */
const referenceLines = (text: string) =>
  text
    .replace(/\r\n?/g, "\n")
    .replace(/\n[ \t]/g, "")
    .split("\n");

function linesOf(text: string): string[] {
  const lines: string[] = [];
  const reader = new UnfoldedLines(text);
  for (let line = reader.next(); line !== null; line = reader.next()) lines.push(line);
  return lines;
}

// Generous limits: the runs are bounded by count, and a busy machine must not turn them into failures.
describe("parseIcs on hostile input", { timeout: 60_000 }, () => {
  it("never throws on arbitrary text and returns usable drafts", () => {
    fc.assert(
      fc.property(fc.oneof(fc.string({ unit: "binary", maxLength: 500 }), icsLike), (text) => {
        expectUsable(parseIcs(text));
        expect(typeof parseIcsFile(text).invitation).toBe("boolean");
      }),
      { numRuns: 2000 },
    );
  });

  it("never throws on mutated real-world files", () => {
    const files = fixtureFiles().map((file) => file.text);
    const mutation = fc.oneof(
      fc.record({ kind: fc.constant("delete" as const), at: fc.nat(), length: fc.nat({ max: 200 }) }),
      fc.record({ kind: fc.constant("insert" as const), at: fc.nat(), text: icsLike }),
      fc.record({ kind: fc.constant("repeat" as const), at: fc.nat(), length: fc.nat({ max: 400 }) }),
    );
    fc.assert(
      fc.property(
        fc.constantFrom(...files),
        fc.array(mutation, { minLength: 1, maxLength: 8 }),
        (file, steps) => {
          let text = file;
          for (const step of steps) {
            const at = step.at % (text.length + 1);
            if (step.kind === "delete") text = text.slice(0, at) + text.slice(at + step.length);
            else if (step.kind === "insert") text = text.slice(0, at) + step.text + text.slice(at);
            else
              text =
                text.slice(0, at) + text.slice(at, at + step.length).repeat(2) + text.slice(at + step.length);
          }
          expectUsable(parseIcsFile(text).drafts);
        },
      ),
      { numRuns: 300 },
    );
  });

  it("reads lines exactly as normalising, unfolding and splitting would", () => {
    const lineText = fc
      .array(fc.constantFrom("a", "B:", "\r", "\n", "\r\n", " ", "\t", "\n ", "\r\n\t", "\r\r\n"), {
        maxLength: 60,
      })
      .map((parts) => parts.join(""));
    fc.assert(
      fc.property(lineText, (text) => {
        expect(linesOf(text)).toEqual(referenceLines(text));
      }),
      { numRuns: 3000 },
    );
  });
});

describe("the text layer against its rules written the plain way", () => {
  it("undoes TEXT escapes as one left-to-right replacement would", () => {
    const plainUnescape = (text: string) =>
      text
        .replace(/\\([nN\\,;])/g, (_escape, char: string) => (char === "n" || char === "N" ? "\n" : char))
        .trim();
    const escapedText = fc
      .array(fc.constantFrom("\\", "\\\\", "\\n", "n", "N", ",", ";", "x", " ", "\t", "\u00a0"), {
        maxLength: 40,
      })
      .map((parts) => parts.join(""));
    fc.assert(
      fc.property(escapedText, (text) => {
        expect(unescapeIcsText(text)).toBe(plainUnescape(text));
      }),
      { numRuns: 3000 },
    );
  });

  it("finds a name in any letter case as upper-casing the piece would", () => {
    const wanted = ["BEGIN", "END", "SUMMARY", "DTSTART", "X-GOOGLE-CONFERENCE"];
    const names = new UpperNames(wanted);
    // Characters that upper-case to ASCII letters, or to two of them, besides the letters themselves.
    const lookalikes: Record<string, string[]> = { S: ["\u017f", "\u00df"], I: ["\u0131"] };
    const spelling = fc
      .constantFrom(...wanted, "DTSTAMP", "SUMMARIES")
      .chain((name) =>
        fc.tuple(
          ...[...name].map((char) => fc.constantFrom(char, char.toLowerCase(), ...(lookalikes[char] ?? []))),
        ),
      )
      .map((chars) => chars.join(""));
    const surrounding = fc.string({ maxLength: 3 });
    fc.assert(
      fc.property(
        surrounding,
        fc.oneof(spelling, fc.string({ maxLength: 8 })),
        surrounding,
        (before, piece, after) => {
          const upper = piece.toUpperCase();
          const found = names.find(before + piece + after, before.length, before.length + piece.length);
          expect(found).toBe(wanted.includes(upper) ? upper : null);
        },
      ),
      { numRuns: 3000 },
    );
  });
});

// Whatever text or message arrives, reading it never throws (but for the one failure named: a character
// reference past U+10FFFF), and every proposal it gives ends after it starts or has no end.

import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { emailToDrafts, parseWhen, textToDraft, type EventDraft } from "./index";

const now = new Date(2025, 2, 10, 12, 0);

const phraseFragments = [
  "mañana", "manana", "pasado mañana", "por la", "esta", "tomorrow", "hoy", "tonight", "next", "próximo", "lunes",
  "friday", "de", "del", "marzo", "feb", "sept", "March", "5th", "29", "31", "12/25", "13/14", "3-4", "2025-02-30",
  "2024", "a las", "at", "5", "05", "12", "24:00", "9:00", "11", "-", "–", "—", "to", "hasta", "until", "pm", "a.m.",
  "p. m.", "h", "hrs", "de la noche", "in the morning", "Subject:", "Asunto: ", "Lugar:", "Where: ",
  "https://zoom.us/j/1", " ", "\n", "\r\n", ":", "/", ".", ",",
]; // prettier-ignore

const messageFragments = [
  "Subject: ", "Date: Mon, 3 Mar 2025 09:00:00 -0600", "Date: 31 Feb 2025 25:00 +9999", "Content-Type: ",
  "multipart/mixed; boundary=b", 'multipart/alternative; boundary="b"', "text/plain", "text/html", "text/calendar",
  "; charset=", "iso-8859-1", "x-bogus", "utf-16", "Content-Transfer-Encoding: ", "base64", "quoted-printable",
  "--b", "--b--", "=?utf-8?q?", "=?x?b?", "?=", "=C3=", "=\n", "=ZZ", "_", "<p>", "</p>", "<br>", "<style", "<script>",
  "</script>", "&#233;", "&#x10FFFF;", "&#", "&amp;", "&bogus;", "BEGIN:VCALENDAR", "BEGIN:VEVENT",
  "DTSTART:20250320T160000Z", "DTEND:20250320T150000Z", "END:VEVENT", "END:VCALENDAR", "\n", "\r\n", "\n\n", " ",
  "\t", ":", ";",
]; // prettier-ignore

const textFrom = (fragments: string[]) =>
  fc
    .array(fc.oneof(fc.constantFrom(...fragments), fc.string({ maxLength: 6 })), { maxLength: 40 })
    .map((parts) => parts.join(""));

function endsAfterStart(draft: Pick<EventDraft, "start" | "end">): boolean {
  return draft.end === null || (draft.start !== null && draft.end > draft.start);
}

describe("reading loose text and messages", () => {
  it("never throws on text, and every result ends after it starts", () => {
    fc.assert(
      fc.property(textFrom(phraseFragments), (text) => {
        expect(endsAfterStart(parseWhen(text, now))).toBe(true);
        expect(endsAfterStart(textToDraft(text, now))).toBe(true);
      }),
      { numRuns: 500 },
    );
  });

  it("never throws on a message but for a reference past U+10FFFF, and never gives an empty list", () => {
    fc.assert(
      fc.property(textFrom([...phraseFragments, ...messageFragments]), (text) => {
        let drafts: EventDraft[];
        try {
          drafts = emailToDrafts(text, now);
        } catch (error) {
          expect(error).toBeInstanceOf(RangeError);
          expect(text).toMatch(/&#/);
          return;
        }
        expect(drafts.length).toBeGreaterThan(0);
        // A calendar part's events keep the reader's own end.
        if (!/text\/calendar/.test(text)) expect(drafts.every(endsAfterStart)).toBe(true);
      }),
      { numRuns: 500 },
    );
  });
});

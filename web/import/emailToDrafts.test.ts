import { describe, expect, it } from "vitest";
import { fixPhraseZone, phraseNow, showWhen } from "@/test/phraseClock";
import { emailFileToDrafts, emailToDrafts, importSizeLimit, type EventDraft } from "./index";

fixPhraseZone();

/** A message from its lines, with the CRLF line ends of mail. */
const message = (...lines: string[]) => lines.join("\r\n");
const base64Lines = (text: string) =>
  Buffer.from(text, "utf8")
    .toString("base64")
    .match(/.{1,8}/g)!
    .join("\r\n");
const multipart = (type: string, boundary: string, ...parts: string[]) => [
  `Content-Type: multipart/${type}; boundary="${boundary}"`,
  "",
  "This is a message in MIME format.",
  ...parts.flatMap((part) => [`--${boundary}`, part]),
  `--${boundary}--`,
  "epilogue",
];
const invitation = message(
  "BEGIN:VCALENDAR",
  "METHOD:REQUEST",
  "BEGIN:VEVENT",
  "UID:1@example.com",
  "DTSTART:20250320T160000Z",
  "DTEND:20250320T170000Z",
  "SUMMARY:Quarterly review",
  "ORGANIZER:mailto:ana@example.com",
  "END:VEVENT",
  "END:VCALENDAR",
);

describe("emailToDrafts", () => {
  it.each<[string, string, Partial<EventDraft> & { when?: string }]>([
    [
      "quoted-printable soft breaks and =XX bytes",
      message(
        "Subject: Plan",
        "Content-Transfer-Encoding: quoted-printable",
        "",
        "Lugar: Caf=C3=A9 del=",
        " Sol",
        "ma=C3=B1ana a las 5",
      ),
      { title: "Plan", location: "Café del Sol", when: "2025-03-11 17:00" },
    ],
    [
      "base64 over several lines",
      message(
        "Subject: Plan",
        "Content-Type: text/plain; charset=UTF-8",
        "Content-Transfer-Encoding: BASE64",
        "",
        base64Lines("Lugar: Sala Ñ\nmañana 10:00"),
      ),
      { location: "Sala Ñ", when: "2025-03-11 10:00" },
    ],
    [
      "an ISO-8859-1 body",
      message(
        "Subject: x",
        'Content-Type: text/plain; charset="ISO-8859-1"',
        "Content-Transfer-Encoding: quoted-printable",
        "",
        "Lugar: Caf=E9",
      ),
      { location: "Café" },
    ],
    [
      "a windows-1252 body",
      message(
        "Subject: x",
        "Content-Type: text/plain; charset=windows-1252",
        "Content-Transfer-Encoding: quoted-printable",
        "",
        "Lugar: Sala =93A=94 =80",
      ),
      { location: "Sala \u201cA\u201d \u20ac" },
    ],
    [
      "an unknown charset read as UTF-8",
      message(
        "Subject: x",
        "Content-Type: text/plain; charset=x-no-such",
        "Content-Transfer-Encoding: quoted-printable",
        "",
        "Lugar: Caf=C3=A9",
      ),
      { location: "Café" },
    ],
    [
      "an undecodable base64 body gives the subject alone",
      message("Subject: Only this", "Content-Transfer-Encoding: base64", "", "Lugar*: !!"),
      { title: "Only this", location: null },
    ],
    [
      "encoded words in the subject",
      message("Subject: =?UTF-8?Q?Caf=C3=A9_ma=C3=B1ana?=", "", "hola"),
      { title: "Café mañana", when: "2025-03-11 all day" },
    ],
    [
      "white space between adjacent encoded words dropped, kept beside plain words",
      message(
        "Subject: RE: =?utf-8?B?Q2Fmw6k=?=  \r\n\t=?ISO-8859-1?q?_ma=F1ana?= a las =?x-unknown?Q?5?= ok",
        "",
        "",
      ),
      { title: "Café mañana a las 5 ok", when: "2025-03-11 17:00" },
    ],
    [
      "a folded, repeated subject keeps its last value",
      message("Subject: first", "subject: Team", "  sync", "", "body"),
      { title: "Team sync" },
    ],
    [
      "multipart/alternative prefers the text part to the HTML one",
      message(
        "Subject: Plan",
        ...multipart(
          "alternative",
          "b1",
          message("Content-Type: text/html", "", "<p>Lugar: HTML room</p>"),
          message("Content-Type: text/plain", "", "Lugar: Text room"),
        ),
      ),
      { location: "Text room" },
    ],
    [
      "an HTML part alone goes through the text converter",
      message(
        "Subject: Plan",
        ...multipart(
          "alternative",
          "b1",
          message("Content-Type: TEXT/HTML", "", "<p>Lugar: Caf&eacute; &amp; t&eacute;</p>"),
        ),
      ),
      { location: "Caf&eacute; & t&eacute;" },
    ],
    [
      "an invitation's calendar part",
      message(
        "Subject: Invitation: Quarterly review",
        ...multipart(
          "mixed",
          "outer",
          message("Content-Type: text/plain", "", "Lugar: Not this one"),
          message('Content-Type: text/calendar; charset="utf-8"; method=REQUEST', "", invitation),
        ),
      ),
      { title: "Quarterly review", when: "2025-03-20 10:00-11:00" },
    ],
    [
      "an empty calendar part falls back to the subject and body",
      message(
        "Subject: Fallback",
        ...multipart(
          "mixed",
          "outer",
          message("Content-Type: text/calendar", "", "BEGIN:VCALENDAR", "END:VCALENDAR"),
          message("Content-Type: text/plain", "", "Lugar: Room 9"),
        ),
      ),
      { title: "Fallback", location: "Room 9" },
    ],
    [
      "a multipart inside a multipart",
      message(
        "Subject: Nested",
        ...multipart(
          "mixed",
          "outer",
          message(
            ...multipart("alternative", "inner", message("Content-Type: text/plain", "", "Lugar: Deep room")),
          ),
          message("Content-Type: application/pdf", "Content-Transfer-Encoding: base64", "", "JVBERi0="),
        ),
      ),
      { title: "Nested", location: "Deep room" },
    ],
    [
      "a Date in the past anchors relative dates",
      message("Date: Mon, 3 Mar 2025 09:00:00 -0600 (CST)", "Subject: Lunch tomorrow", "", "a las 2"),
      { when: "2025-03-04 14:00" },
    ],
    [
      "a Date in the future does not",
      message("Date: Fri, 14 Mar 2025 09:00:00 +0000", "Subject: Lunch tomorrow", "", ""),
      { when: "2025-03-11 all day" },
    ],
    [
      "an unreadable Date does not",
      message("Date: yesterday at noon", "Subject: Lunch tomorrow", "", ""),
      { when: "2025-03-11 all day" },
    ],
    [
      "an empty subject takes the body's first line as the title",
      message("Subject:", "", "", "  Retro mañana", "more"),
      { title: "Retro mañana", when: "2025-03-11 all day" },
    ],
    [
      "headers without a body",
      message("Subject: Just headers", "From: ana@example.com"),
      { title: "Just headers" },
    ],
  ])("%s", (_name, text, expected) => {
    const drafts = emailToDrafts(text, phraseNow());
    expect(drafts).toHaveLength(1);
    const [draft] = drafts as [EventDraft];
    const { when: expectedWhen, ...fields } = expected;
    expect(draft).toMatchObject(fields);
    if (expectedWhen) expect(showWhen(draft)).toBe(expectedWhen);
  });

  it("reads no parts nested deeper than twenty multiparts, giving the subject's draft", () => {
    const nested = (depth: number): string =>
      depth === 0
        ? message("Content-Type: text/plain", "", "Lugar: Bottom")
        : message(...multipart("mixed", `level${depth}`, nested(depth - 1)));
    expect(emailToDrafts(message("Subject: Deep", nested(20)), phraseNow())[0]).toMatchObject({
      location: "Bottom",
    });
    expect(emailToDrafts(message("Subject: Deep", nested(21)), phraseNow())[0]).toMatchObject({
      title: "Deep",
      location: null,
    });
  });

  it("fails only for a character reference past U+10FFFF", () => {
    const html = (body: string) => message("Subject: x", "Content-Type: text/html", "", body);
    expect(emailToDrafts(html("Lugar: &#x10FFFF;"), phraseNow())).toHaveLength(1);
    expect(() => emailToDrafts(html("&#x110000;"), phraseNow())).toThrow(RangeError);
  });

  it("refuses a file over the import limit without reading it", async () => {
    let read = false;
    const file = {
      size: importSizeLimit + 1,
      text: () => ((read = true), Promise.resolve("")),
    } as unknown as Blob;
    await expect(emailFileToDrafts(file, phraseNow())).resolves.toEqual({ ok: false, error: "too_large" });
    expect(read).toBe(false);
    const atLimit = new Blob([`Subject: Fits\n\n${"x".repeat(importSizeLimit - 15)}`]);
    expect(atLimit.size).toBe(importSizeLimit);
    await expect(emailFileToDrafts(atLimit, phraseNow())).resolves.toMatchObject({
      ok: true,
      drafts: [{ title: "Fits" }],
    });
  });
});

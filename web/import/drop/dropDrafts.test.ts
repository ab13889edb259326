import { describe, expect, it } from "vitest";
import { icsCalendar, icsEvent } from "@/test/icsFixtures";
import { draftsFromDataTransfer, dropByteLimit, importKind, type DroppedData } from "./dropDrafts";

const now = new Date(2025, 2, 10, 12, 0);

function dropped(files: File[], data: Record<string, string> = {}): DroppedData {
  return { files, getData: (format) => data[format] ?? "" };
}

describe("importKind", () => {
  it.each([
    ["team.ICS", "", "ics"],
    ["feed.ical", "application/octet-stream", "ics"],
    ["download", "text/calendar", "ics"],
    ["invite.eml", "text/plain", "eml"],
    ["message", "message/rfc822", "eml"],
    ["notes.txt", "", "text"],
    ["page.html", "text/html", "text"],
    ["report.pdf", "application/pdf", null],
    ["picture.png", "image/png", null],
  ])("%s (%s) is %s", (name, type, kind) => {
    expect(importKind(name, type)).toBe(kind);
  });
});

describe("draftsFromDataTransfer", () => {
  it("reads every file in order and skips files of no kind", async () => {
    const one = new File([icsCalendar(icsEvent({ summary: "One" }))], "one.ics");
    const two = new File([icsCalendar(icsEvent({ summary: "Two" }))], "two.ics", { type: "text/calendar" });
    const pdf = new File(["%PDF-1.4"], "a.pdf", { type: "application/pdf" });
    const drafts = await draftsFromDataTransfer(dropped([one, pdf, two]), now);
    expect(drafts.map((d) => d.title)).toEqual(["One", "Two"]);
    expect(await draftsFromDataTransfer(dropped([pdf]), now)).toEqual([]);
  });

  it("gives nothing for a file over the opened-file bound", async () => {
    const big = new File([`Standup 2025-03-11 09:00\n${"x".repeat(dropByteLimit)}`], "big.txt");
    expect(await draftsFromDataTransfer(dropped([big]), now)).toEqual([]);
  });

  it("reads an HTML file and dragged HTML as their text, not their markup", async () => {
    const html =
      "<html><head><title>x</title></head><body><p>Design review</p><p>2025-03-11 15:00</p></body>";
    const [fromFile] = await draftsFromDataTransfer(
      dropped([new File([html], "mail.html", { type: "text/html" })]),
      now,
    );
    expect(fromFile).toMatchObject({ title: "Design review", start: new Date(2025, 2, 11, 15, 0) });
    const [fromDrag] = await draftsFromDataTransfer(
      dropped([], { "text/html": html, "text/plain": "other" }),
      now,
    );
    expect(fromDrag?.title).toBe("Design review");
  });

  it("prefers dragged calendar data, and gives nothing for blank text", async () => {
    const calendar = icsCalendar(icsEvent({ summary: "From data" }));
    const drafts = await draftsFromDataTransfer(
      dropped([], { "text/calendar": calendar, "text/plain": "x" }),
      now,
    );
    expect(drafts.map((d) => d.title)).toEqual(["From data"]);
    expect(await draftsFromDataTransfer(dropped([], { "text/plain": "  \n " }), now)).toEqual([]);
  });
});

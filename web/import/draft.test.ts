import { describe, expect, it } from "vitest";
import { cleanDraftTitle, findMeetingLink } from "./index";

describe("cleanDraftTitle", () => {
  const long = "x".repeat(118);
  it.each([
    ["RE: FW: Budget", "Budget"],
    ["re:fwd:Fw :  AW: Budget", "Budget"],
    ["Reenviar: RV: TR: Plan", "Plan"],
    ["  Team \n\t sync\r\n weekly  ", "Team sync weekly"],
    ["Re: \n Re: Notes", "Notes"],
    ["Re:", ""],
    ["Rev: draft", "Rev: draft"],
    ["Tree: planting", "Tree: planting"],
    ["Budget RE: Q3", "Budget RE: Q3"],
    ["a".repeat(120), "a".repeat(120)],
    ["a".repeat(121), `${"a".repeat(119)}\u2026`],
    [`${"a".repeat(118)} bcd`, `${"a".repeat(118)}\u2026`],
    // A pair cut in half would leave a lone surrogate; the whole character goes instead.
    [`${long}\u{1F600}tail`, `${long}\u2026`],
    [`${long}a\u{1F600}tail`, `${long}a\u2026`],
    ["", ""],
  ])("%j becomes %j", (text, title) => {
    expect(cleanDraftTitle(text)).toBe(title);
  });

  it("never leaves a lone surrogate when cutting", () => {
    for (let at = 110; at < 125; at += 1) {
      const title = cleanDraftTitle(`${"a".repeat(at)}${"\u{1F4C5}".repeat(20)}`);
      expect(title.length).toBeLessThanOrEqual(120);
      expect(title).not.toMatch(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/);
    }
  });
});

describe("findMeetingLink", () => {
  it.each([
    ["https://meet.google.com/abc-defg-hij", "https://meet.google.com/abc-defg-hij"],
    ["https://zoom.us/j/123?pwd=x", "https://zoom.us/j/123?pwd=x"],
    ["https://us02web.zoom.us/j/123", "https://us02web.zoom.us/j/123"],
    ["https://my_org-1.zoom.us/j/1", "https://my_org-1.zoom.us/j/1"],
    ["https://teams.microsoft.com/l/meetup-join/19%3a", "https://teams.microsoft.com/l/meetup-join/19%3a"],
    ["https://teams.live.com/meet/9", "https://teams.live.com/meet/9"],
    ["https://acme.webex.com/meet/ana", "https://acme.webex.com/meet/ana"],
    ["https://whereby.com/team-room", "https://whereby.com/team-room"],
    ["https://meet.jit.si/Standup", "https://meet.jit.si/Standup"],
    ["Join: HTTPS://ZOOM.US/J/1 now", "HTTPS://ZOOM.US/J/1"],
    ["xhttps://zoom.us/j/1", "https://zoom.us/j/1"],
    ["(https://zoom.us/j/1).", "https://zoom.us/j/1"],
    ["See https://zoom.us/j/1.", "https://zoom.us/j/1."],
    ['<a href="https://zoom.us/j/1">', "https://zoom.us/j/1"],
    ["https://zoom.us/j/1'x", "https://zoom.us/j/1"],
    ["[https://zoom.us/j/1]", "https://zoom.us/j/1"],
    ["https://evilzoom.us/x then https://zoom.us/j/2", "https://zoom.us/j/2"],
  ])("finds the link in %j", (text, link) => {
    expect(findMeetingLink(text)).toBe(link);
  });

  it.each([
    "http://zoom.us/j/1",
    "https://evilzoom.us/x",
    "https://zoom.us.evil.example/x",
    "https://a.b.zoom.us/j/1",
    "https://zoom.us:443/j/1",
    "https://zoom.us/",
    "https://zoom.us",
    "https://webex.com/meet/x",
    "https://a.b.webex.com/meet/x",
    "https://www.whereby.com/room",
    "https://x.meet.google.com/abc",
    "https://meet.google.com.evil.example/abc",
    "https://user@zoom.us/j/1",
    "https://teams.microsoft.co/l/1",
    "https://example.com/?u=https:/zoom.us/j/1",
  ])("takes no link from %j", (text) => {
    expect(findMeetingLink(text)).toBeNull();
  });

  it("looks at the texts in order and skips absent and empty ones", () => {
    expect(
      findMeetingLink(null, "", undefined, "no link", "https://meet.jit.si/a", "https://zoom.us/j/1"),
    ).toBe("https://meet.jit.si/a");
    expect(findMeetingLink()).toBeNull();
  });
});

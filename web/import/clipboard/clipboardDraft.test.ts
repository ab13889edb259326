import { describe, expect, it } from "vitest";
import { clipboardDraft, createRepeatFilter, fnv1aHex } from "./clipboardDraft";

const now = new Date(2025, 2, 10, 12, 0);

describe("fnv1aHex", () => {
  it.each([
    ["", "811c9dc5"],
    ["a", "e40c292c"],
    ["foobar", "bf9cf968"],
    ["abc", "1a47e90b"],
  ])("%j gives %s", (text, hash) => {
    expect(fnv1aHex(text)).toBe(hash);
  });

  it("hashes UTF-16 code units whole, so texts differing only above 8 bits differ", () => {
    expect(fnv1aHex("\u0161")).not.toBe(fnv1aHex("\u0061"));
    expect(fnv1aHex("😀")).toMatch(/^[0-9a-f]{1,8}$/);
  });
});

describe("repeat filter", () => {
  it("offers a text once, trimmed, and forgets the oldest after 50 others", () => {
    const isNew = createRepeatFilter();
    expect(isNew("Lunch tomorrow 1pm")).toBe(true);
    expect(isNew("  Lunch tomorrow 1pm \n")).toBe(false);
    for (let i = 0; i < 49; i++) expect(isNew(`text ${i}`)).toBe(true);
    expect(isNew("Lunch tomorrow 1pm")).toBe(false);
    expect(isNew("text 49")).toBe(true); // the 51st text pushes the first one out
    expect(isNew("Lunch tomorrow 1pm")).toBe(true);
  });
});

describe("clipboardDraft", () => {
  const dated = (length: number) => `Review 2025-03-12 10:00 ${"x".repeat(length - 24)}`;

  it("takes texts of up to 2,000 characters with a date or a meeting address", () => {
    expect(dated(2000)).toHaveLength(2000);
    expect(clipboardDraft(dated(2000), now)?.start).toEqual(new Date(2025, 2, 12, 10, 0));
    expect(clipboardDraft(dated(2001), now)).toBeNull();
    expect(clipboardDraft(`  ${dated(2000)}  `, now)).not.toBeNull();
  });

  it("offers a bare meeting address without a title or a time, and nothing for plain text", () => {
    expect(clipboardDraft("https://meet.google.com/abc-defg-hij", now)).toMatchObject({
      title: "",
      start: null,
      meetingUrl: "https://meet.google.com/abc-defg-hij",
    });
    expect(clipboardDraft("just some words", now)).toBeNull();
    expect(clipboardDraft("   ", now)).toBeNull();
  });
});

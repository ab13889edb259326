import { describe, expect, it } from "vitest";
import { wallpaperKey } from "./wallpaper";
import { wrapText } from "./wallpaperImage";

// One unit of width per character.
const measure = (text: string) => text.length;

describe("wrapText", () => {
  it.each([
    ["fits on one line", "Weekly sync", 20, 2, ["Weekly sync"]],
    ["breaks between words", "Weekly sync with design", 12, 2, ["Weekly sync", "with design"]],
    [
      "the last line takes the rest, shortened to fit",
      "Quarterly planning with the whole team",
      12,
      2,
      ["Quarterly", "planning wi…"],
    ],
    [
      "a word wider than the limit still makes a line",
      "Supercalifragilistic",
      8,
      2,
      ["Supercalifragilistic"],
    ],
    ["runs of white space are one break", "  a   b  ", 20, 2, ["a b"]],
    ["nothing", "", 20, 2, []],
  ])("%s", (_, text, limit, lines, wrapped) => {
    expect(wrapText(text, limit, lines, measure)).toEqual(wrapped);
  });
});

it("wallpaperKey: the event, its title and its time; none without an event", () => {
  expect(wallpaperKey({ id: 4 }, { label: "Next", title: "Review", when: "Today · 9:00 – 10:00" })).toBe(
    "4|Review|Today · 9:00 – 10:00",
  );
  expect(wallpaperKey(null, { label: "Next", title: "Nothing coming up", when: null })).toBe(
    "none|Nothing coming up|",
  );
});

import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { createI18n } from "@/core/i18n/createI18n";
import { foldPaletteText } from "./folding";
import { offeredCommands } from "./paletteCommands";
import { fuzzyScore, rankPaletteCommands } from "./ranking";
import {
  pushRecentCommand,
  readRecentCommands,
  recentCommandsKey,
  saveRecentCommands,
} from "./recentCommands";

function optionsIn(language: "en-US" | "es-MX", onCalendars: boolean) {
  const { t } = createI18n({ language });
  return offeredCommands(onCalendars).map((item) => ({ id: item.id, label: t(item.label) }));
}
const ranked = (
  text: string,
  {
    onCalendars = false,
    recent = [] as string[],
    language = "en-US",
  }: { onCalendars?: boolean; recent?: string[]; language?: "en-US" | "es-MX" } = {},
) => rankPaletteCommands(optionsIn(language, onCalendars), text, recent).map((o) => o.label);

describe("ranking the palette's commands", () => {
  it("offers 19 commands on the calendars page and 11 elsewhere", () => {
    expect(optionsIn("en-US", true)).toHaveLength(19);
    expect(optionsIn("en-US", false)).toHaveLength(11);
  });

  it("ranks by word starts: ‘gc’ puts Go to Calendars above Go to Accounts", () => {
    const labels = ranked("gc");
    expect(labels[0]).toBe("Go to Calendars");
    expect(labels.indexOf("Go to Calendars")).toBeLessThan(labels.indexOf("Go to Accounts"));
  });

  it("‘view’ lists the five views on the calendars page and none elsewhere", () => {
    expect(ranked("view", { onCalendars: true })).toEqual([
      "View: day",
      "View: week",
      "View: year",
      "View: month",
      "View: agenda",
    ]);
    expect(ranked("view").filter((l) => l.startsWith("View"))).toEqual([]);
  });

  it("ignores accents on both sides: ‘dia’ finds «Vista: día», ‘DÍA’ too", () => {
    expect(ranked("dia", { onCalendars: true, language: "es-MX" })[0]).toBe("Vista: día");
    expect(ranked("DÍA", { onCalendars: true, language: "es-MX" })[0]).toBe("Vista: día");
  });

  it("gives a recent command enough to pass a slightly better match", () => {
    // ‘to’: "Go to Home" 6.90, "Toggle light / dark theme" 6.75; run earlier, the theme gets 1.5 more.
    expect(ranked("to")[0]).toBe("Go to Home");
    expect(ranked("to", { recent: ["theme.toggle"] })[0]).toBe("Toggle light / dark theme");
    expect(ranked("to", { recent: ["theme.toggle"] })[1]).toBe("Go to Home");
  });

  it("lists the recent commands first with an empty text, then the rest in table order", () => {
    const labels = ranked("  ", { recent: ["sync.now", "go.settings"] });
    expect(labels.slice(0, 4)).toEqual(["Sync now", "Go to Settings", "Go to Home", "Go to Calendars"]);
    expect(labels).toHaveLength(11);
  });

  it("leaves out what does not match", () => {
    expect(ranked("zzz")).toEqual([]);
  });
});

describe("fuzzyScore", () => {
  it("scores 0 for an empty query and prefers the shorter label on a tie", () => {
    expect(fuzzyScore("  ", "anything")).toBe(0);
    expect(fuzzyScore("go", "Go to Home")!).toBeGreaterThan(fuzzyScore("go", "Go to Settings")!);
  });

  const isSubsequence = (needle: string, hay: string) => {
    let at = 0;
    for (const ch of hay) if (at < needle.length && needle[at] === ch) at += 1;
    return at === needle.length;
  };
  const letters = fc.constantFrom(..."aáeéiíoóuúnñ cdgvAÁNÑ".split(""));

  it("matches exactly when the folded query without spaces is a subsequence of the folded label", () => {
    fc.assert(
      fc.property(
        fc.string({ unit: letters, maxLength: 6 }),
        fc.string({ unit: letters, maxLength: 24 }),
        (q, l) => {
          const expected = isSubsequence(foldPaletteText(q).replace(/\s+/g, ""), foldPaletteText(l));
          expect(fuzzyScore(q, l) !== null).toBe(expected);
        },
      ),
      { numRuns: 500 },
    );
  });
});

describe("recent commands", () => {
  it("keeps five, most recent first: go.settings is fifth after four others and gone after a fifth", () => {
    let recent: string[] = [];
    for (const id of ["go.settings", "go.home", "sync.now", "theme.toggle", "help.open"])
      recent = pushRecentCommand(recent, id);
    expect(recent).toEqual(["help.open", "theme.toggle", "sync.now", "go.home", "go.settings"]);
    expect(pushRecentCommand(recent, "go.home")).toEqual([
      "go.home",
      "help.open",
      "theme.toggle",
      "sync.now",
      "go.settings",
    ]);
    expect(pushRecentCommand(recent, "go.booking")).not.toContain("go.settings");
  });

  it.each([
    [null, []],
    ["not json", []],
    ['{"a":1}', []],
    ['["go.home", 3, null, "sync.now"]', ["go.home", "sync.now"]],
  ])("reads %s as %j", (stored, expected) => {
    localStorage.clear();
    if (stored !== null) localStorage.setItem(recentCommandsKey, stored);
    expect(readRecentCommands()).toEqual(expected);
  });

  it("a refusing storage only loses the history", () => {
    const refusing = {
      getItem: () => {
        throw new Error("denied");
      },
      setItem: () => {
        throw new Error("full");
      },
    } as unknown as Storage;
    expect(readRecentCommands(refusing)).toEqual([]);
    expect(() => saveRecentCommands(["go.home"], refusing)).not.toThrow();
  });
});

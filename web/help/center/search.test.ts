import { describe, expect, it } from "vitest";
import { foldPaletteText } from "@/help/palette/folding";
import { helpTopicsEn } from "./content/en";
import { helpTopicsEs } from "./content/es";
import { foldHelpText } from "./folding";
import { localizeHelpTopics } from "./localize";
import type { HelpContent, HelpTopic } from "./model";
import { searchHelp, searchSnippet, searchTerms, termMatches } from "./search";

const shown = (content: HelpContent, modKey = "Ctrl") =>
  localizeHelpTopics(content, { appName: "Tembrio", modKey, platform: "desktop" });
const ids = (topics: HelpTopic[], query: string) => searchHelp(topics, query).map((r) => r.article.id);

/** One topic of articles made of a title and one text block each. */
function fixture(...articles: [id: string, title: string, body: string, summary?: string][]): HelpTopic[] {
  return [
    {
      id: "t",
      title: "Topic",
      description: "",
      icon: "tool",
      articles: articles.map(([id, title, body, summary = "Summary."]) => ({
        id,
        title,
        summary,
        blocks: [{ kind: "text", text: body }],
      })),
    },
  ];
}

describe("folding", () => {
  it.each([
    ["Día", "dia", "dia"],
    ["ZÓNA", "zona", "zona"],
    ["o\u0301", "o", "o"],
    // A combining mark outside the Latin accents: the help strips it, the palette keeps it.
    ["x\u20d7", "x", "x\u20d7"],
    ["क\u093f", "क", "क\u093f"],
  ])("%s folds to %s in help, %s in the palette", (text, help, palette) => {
    expect(foldHelpText(text)).toBe(help);
    expect(foldPaletteText(text)).toBe(palette);
  });

  it("splits a query into its folded words, each once", () => {
    expect(searchTerms("  Zóna  horaria zona ")).toEqual(["zona", "horaria"]);
    expect(searchTerms("   ")).toEqual([]);
  });
});

describe("searching the help", () => {
  const es = shown(helpTopicsEs);
  const en = shown(helpTopicsEn);

  it("finds the time-zone article for ‘zona horaria’ in Spanish, with or without the accent", () => {
    expect(ids(es, "zona horaria")[0]).toBe("time-zone");
    expect(ids(es, "Zóna")).toEqual(ids(es, "zona"));
    expect(ids(es, "Zóna").length).toBeGreaterThan(0);
  });

  it("requires every word: a word that occurs nowhere empties the list", () => {
    const both = ids(en, "widget monitor");
    expect(both).toContain("widgets");
    for (const id of both) expect(ids(en, "widget")).toContain(id);
    expect(ids(en, "widget qwertyuiop")).toEqual([]);
    expect(ids(en, "   ")).toEqual([]);
  });

  it("ranks a title hit above two body hits, and keeps content order on a tie", () => {
    const topics = fixture(
      ["body", "Other", "Alpha here and alpha there."],
      ["title", "Alpha", "Nothing."],
      ["tie", "Other", "Alpha here and alpha there."],
    );
    expect(ids(topics, "alpha")).toEqual(["title", "body", "tie"]);
  });

  it("gives no snippet for a title-only match (the row shows the summary) and cuts body snippets at spaces", () => {
    const long = `${"lorem ipsum ".repeat(12)}the zone changes here ${"dolor sit ".repeat(12)}`;
    const [titleOnly, inBody] = searchHelp(fixture(["a", "Zone", "Nothing."], ["b", "Other", long]), "zone");
    expect(titleOnly!.snippet).toBe("");
    const snippet = inBody!.snippet;
    expect(snippet.startsWith("…")).toBe(true);
    expect(snippet.endsWith("…")).toBe(true);
    expect(snippet).toContain("the zone changes here");
    // Whole words at both cuts.
    expect(snippet.slice(1, -1)).toMatch(/^(lorem|ipsum) .* (dolor|sit)$/);
    expect(searchSnippet("Zone at the start", ["zone"])).toBe("Zone at the start");
  });

  it("marks matches in the source text, accents and decomposed letters included", () => {
    expect(termMatches("La ZÓNA y la zona", ["zona"])).toEqual([
      { start: 3, end: 7 },
      { start: 13, end: 17 },
    ]);
    // "o" + a combining acute is two units of the source; the mark covers both.
    expect(termMatches("zo\u0301na", ["zona"])).toEqual([{ start: 0, end: 5 }]);
    // Touching and overlapping matches merge.
    expect(termMatches("horaria", ["hora", "aria"])).toEqual([{ start: 0, end: 7 }]);
  });
});

describe("the content as shown", () => {
  it("has the same topics, articles, block kinds, platforms, statuses and targets in both languages", () => {
    const shape = (content: HelpContent) =>
      content.map((topic) => ({
        id: topic.id,
        icon: topic.icon,
        platforms: topic.platforms,
        articles: topic.articles.map((article) => ({
          id: article.id,
          status: article.status,
          platforms: article.platforms,
          blocks: article.blocks.map((block) => ({
            kind: block.kind,
            platforms: block.platforms,
            target: block.kind === "goto" ? block.target : undefined,
            steps: block.kind === "steps" ? block.steps.length : undefined,
          })),
        })),
      }));
    expect(shape(helpTopicsEs)).toEqual(shape(helpTopicsEn));
    expect(helpTopicsEn).toHaveLength(11);
    expect(helpTopicsEn.flatMap((t) => t.articles)).toHaveLength(55);
  });

  it("fills in the product name and the platform's modifier key", () => {
    const text = JSON.stringify(shown(helpTopicsEn, "⌘"));
    expect(text).not.toMatch(/\{\{app\}\}|\[\[Mod\]\]/);
    expect(text).toContain("[[⌘]] [[K]]");
    expect(JSON.stringify(shown(helpTopicsEs))).toContain("[[Ctrl]] [[K]]");
  });

  it("shows the desktop topic with its seven articles", () => {
    expect(shown(helpTopicsEn).find((t) => t.id === "desktop")?.articles).toHaveLength(7);
  });

  it("never shows mobile-only items, not even in search, and drops topics left empty", () => {
    const mobile = ["mobile"] as const;
    const content: HelpContent = [
      {
        id: "phone",
        title: "Phone",
        description: "",
        icon: "tool",
        articles: [{ id: "m", title: "Tap", summary: "Tap.", blocks: [], platforms: mobile }],
      },
      {
        id: "both",
        title: "Both",
        description: "",
        icon: "tool",
        articles: [
          {
            id: "b",
            title: "Shared",
            summary: "Shared.",
            blocks: [
              { kind: "text", text: "Everywhere." },
              { kind: "text", text: "Swipe secret.", platforms: mobile },
            ],
          },
        ],
      },
    ];
    const topics = shown(content);
    expect(topics.map((t) => t.id)).toEqual(["both"]);
    expect(topics[0]!.articles[0]!.blocks).toEqual([{ kind: "text", text: "Everywhere." }]);
    expect(ids(topics, "swipe")).toEqual([]);
    expect(ids(topics, "tap")).toEqual([]);
  });
});

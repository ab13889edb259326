import { foldHelpText, foldWithSource } from "./folding";
import type { HelpArticle, HelpTopic } from "./model";

export const helpSearchWeights = { title: 6, summary: 3, topic: 2, body: 1 } as const;
export const snippetRadius = 70;

export interface HelpSearchResult {
  article: HelpArticle;
  topic: HelpTopic;
  snippet: string;
}

/** "[[Ctrl]]" → "Ctrl": what a reader sees of a key mark. */
export function withoutKeyMarks(text: string): string {
  return text.replace(/\[\[(.+?)\]\]/g, "$1");
}

/** The folded words of a query, each once, in the order typed. */
export function searchTerms(query: string): string[] {
  return [...new Set(foldHelpText(query).split(/\s+/).filter(Boolean))];
}

/** The article's texts, notes and steps in block order, keys as their names, one per line. */
export function articlePlainText(article: HelpArticle): string {
  const parts = article.blocks.flatMap((block) => {
    if (block.kind === "text" || block.kind === "note") return [block.text];
    if (block.kind === "steps") return block.steps;
    return [];
  });
  return parts.map(withoutKeyMarks).join("\n");
}

function occurrences(haystack: string, term: string): number {
  let count = 0;
  for (let at = haystack.indexOf(term); at >= 0; at = haystack.indexOf(term, at + term.length)) count += 1;
  return count;
}

export interface TextRange {
  start: number;
  end: number;
}

/** Where the terms occur in a text as shown, merged where they overlap or touch, in source positions. */
export function termMatches(text: string, terms: readonly string[]): TextRange[] {
  const { folded, from, to } = foldWithSource(text);
  const ranges: TextRange[] = [];
  for (const term of terms) {
    if (term === "") continue;
    for (let at = folded.indexOf(term); at >= 0; at = folded.indexOf(term, at + term.length))
      ranges.push({ start: from[at]!, end: to[at + term.length - 1]! });
  }
  ranges.sort((a, b) => a.start - b.start || a.end - b.end);
  const merged: TextRange[] = [];
  for (const range of ranges) {
    const last = merged.at(-1);
    if (last && range.start <= last.end) last.end = Math.max(last.end, range.end);
    else merged.push({ ...range });
  }
  return merged;
}

/** Up to 70 characters either side of the first match, cut at spaces, "…" where text was left out. */
export function searchSnippet(plainText: string, terms: readonly string[]): string {
  const text = plainText.replace(/\s+/g, " ").trim();
  const first = termMatches(text, terms)[0];
  if (!first) return "";
  let start = Math.max(0, first.start - snippetRadius);
  let end = Math.min(text.length, first.end + snippetRadius);
  if (start > 0) {
    const space = text.indexOf(" ", start);
    if (space >= 0 && space < first.start) start = space + 1;
  }
  if (end < text.length) {
    const space = text.lastIndexOf(" ", end);
    if (space >= first.end) end = space;
  }
  return `${start > 0 ? "…" : ""}${text.slice(start, end)}${end < text.length ? "…" : ""}`;
}

/** Articles holding every term, best first (title 6, summary 3, topic title 2, body 1 per occurrence). */
export function searchHelp(topics: readonly HelpTopic[], query: string): HelpSearchResult[] {
  const terms = searchTerms(query);
  if (terms.length === 0) return [];
  const scored: { result: HelpSearchResult; score: number; order: number }[] = [];
  let order = 0;
  for (const topic of topics) {
    const topicTitle = foldHelpText(topic.title);
    for (const article of topic.articles) {
      order += 1;
      const plain = articlePlainText(article);
      const fields = {
        title: foldHelpText(withoutKeyMarks(article.title)),
        summary: foldHelpText(withoutKeyMarks(article.summary)),
        topic: topicTitle,
        body: foldHelpText(plain),
      };
      let score = 0;
      let everyTerm = true;
      for (const term of terms) {
        const counts = {
          title: occurrences(fields.title, term),
          summary: occurrences(fields.summary, term),
          topic: occurrences(fields.topic, term),
          body: occurrences(fields.body, term),
        };
        if (counts.title + counts.summary + counts.topic + counts.body === 0) {
          everyTerm = false;
          break;
        }
        score +=
          helpSearchWeights.title * counts.title +
          helpSearchWeights.summary * counts.summary +
          helpSearchWeights.topic * counts.topic +
          helpSearchWeights.body * counts.body;
      }
      if (everyTerm)
        scored.push({ result: { article, topic, snippet: searchSnippet(plain, terms) }, score, order });
    }
  }
  return scored.sort((a, b) => b.score - a.score || a.order - b.order).map((s) => s.result);
}

export function findHelpArticle(
  topics: readonly HelpTopic[],
  id: string | null,
): { article: HelpArticle; topic: HelpTopic } | undefined {
  for (const topic of topics)
    for (const article of topic.articles) if (article.id === id) return { article, topic };
  return undefined;
}

import { helpTopicsEn } from "./content/en";
import { helpTopicsEs } from "./content/es";
import type { HelpBlock, HelpContent, HelpPlatform, HelpTopic } from "./model";

export function helpTopicsFor(language: string): HelpContent {
  return language.startsWith("en") ? helpTopicsEn : helpTopicsEs;
}

export interface HelpLocalization {
  appName: string;
  /** "⌘" on macOS, "Ctrl" elsewhere. */
  modKey: string;
  platform: HelpPlatform;
}

const shownOn = (platform: HelpPlatform) => (item: { platforms?: readonly HelpPlatform[] }) =>
  item.platforms === undefined || item.platforms.includes(platform);

/** The topics as this program shows them: its platform's items, its name, its modifier key. */
export function localizeHelpTopics(
  content: HelpContent,
  { appName, modKey, platform }: HelpLocalization,
): HelpTopic[] {
  const fill = (text: string) => text.replaceAll("{{app}}", appName).replaceAll("[[Mod]]", `[[${modKey}]]`);
  const block = (b: HelpBlock): HelpBlock => {
    if (b.kind === "text" || b.kind === "note") return { ...b, text: fill(b.text) };
    if (b.kind === "steps") return { ...b, steps: b.steps.map(fill) };
    return b;
  };
  const shown = shownOn(platform);
  return content.filter(shown).flatMap((topic) => {
    const articles = topic.articles.filter(shown).map((article) => ({
      ...article,
      title: fill(article.title),
      summary: fill(article.summary),
      blocks: article.blocks.filter(shown).map(block),
    }));
    return articles.length === 0
      ? []
      : [{ ...topic, title: fill(topic.title), description: fill(topic.description), articles }];
  });
}

import { routePaths } from "@/core/shell";

/** The help location of an article (with the search it was found by) or of a topic. */
export function helpLink(to: { article: string; q?: string } | { topic: string }): string {
  const query = new URLSearchParams();
  if ("article" in to) {
    query.set("article", to.article);
    if (to.q) query.set("q", to.q);
  } else query.set("topic", to.topic);
  return `${routePaths.Help}?${query.toString()}`;
}

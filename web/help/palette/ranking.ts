import { foldPaletteText } from "./folding";

/** Points for a command run lately. */
export const recentBonus = 1.5;

/**
 * How well the typed letters match a label, in order, not necessarily together; null when they do not.
 * A letter right after the previous one and a letter that starts a word count more; shorter labels win
 * ties.
 */
export function fuzzyScore(query: string, label: string): number | null {
  const q = foldPaletteText(query).trim().replace(/\s+/g, "");
  if (q === "") return 0;
  const l = foldPaletteText(label);
  let score = 0;
  let previous = -1;
  for (const ch of q) {
    const at = l.indexOf(ch, previous + 1);
    if (at < 0) return null;
    score += 1;
    if (previous >= 0 && at === previous + 1) score += 3;
    if (at === 0 || l[at - 1] === " ") score += 2;
    previous = at + ch.length - 1;
  }
  return score - l.length / 100;
}

export interface RankedOption {
  id: string;
  label: string;
}

/**
 * The options in display order, those that do not match left out. With text: by score, a recent
 * command's bonus included, ties in table order. Without: the recent commands first, most recent first.
 */
export function rankPaletteCommands<T extends RankedOption>(
  options: readonly T[],
  text: string,
  recent: readonly string[],
): T[] {
  const scored = options.flatMap((option, order) => {
    const score = fuzzyScore(text, option.label);
    return score === null ? [] : [{ option, order, score }];
  });
  if (text.trim() === "") {
    const rank = (id: string) => {
      const at = recent.indexOf(id);
      return at < 0 ? recent.length : at;
    };
    return scored
      .sort((a, b) => rank(a.option.id) - rank(b.option.id) || a.order - b.order)
      .map((s) => s.option);
  }
  const total = (s: (typeof scored)[number]) => s.score + (recent.includes(s.option.id) ? recentBonus : 0);
  return scored.sort((a, b) => total(b) - total(a) || a.order - b.order).map((s) => s.option);
}

// Text as help search compares it: canonical decomposition without any combining mark, in lower case.
// Wider than the palette's folding, which keeps marks outside U+0300–U+036F.
export function foldHelpText(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

/**
 * The folded text with, for each of its UTF-16 units, the range of the source text it came from, so a
 * match in the folded text can be marked in the text as shown.
 */
export function foldWithSource(text: string): { folded: string; from: number[]; to: number[] } {
  let folded = "";
  const from: number[] = [];
  const to: number[] = [];
  let at = 0;
  for (const ch of text) {
    const piece = foldHelpText(ch);
    for (let i = 0; i < piece.length; i += 1) {
      from.push(at);
      to.push(at + ch.length);
    }
    folded += piece;
    at += ch.length;
  }
  return { folded, from, to };
}

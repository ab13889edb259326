// Text as the palette compares it: canonical decomposition without the accents of Latin letters
// (U+0300–U+036F), in lower case. "día" and "Dia" are "dia".
export function foldPaletteText(text: string): string {
  return text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase();
}

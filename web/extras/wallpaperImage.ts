// Draws the next-event wallpaper: a dark screen-sized image with the label, the title on up to two lines
// and the time, as PNG bytes.

import type { WallpaperContent } from "./wallpaper";

const background = "#16161B";
const titleColour = "#FFFFFF";
const whenColour = "#B3B3BD";
const family = '-apple-system, "Segoe UI", system-ui, sans-serif';

/** Words into at most `lineLimit` lines; the last one takes the rest, shortened with "…" to fit. */
export function wrapText(
  text: string,
  widthLimit: number,
  lineLimit: number,
  measure: (text: string) => number,
): string[] {
  const words = text.split(/\s+/).filter((word) => word !== "");
  const lines: string[] = [];
  let line = "";
  for (let i = 0; i < words.length; i += 1) {
    const word = words[i]!;
    const candidate = line === "" ? word : `${line} ${word}`;
    if (line === "" || measure(candidate) <= widthLimit) {
      line = candidate;
      continue;
    }
    lines.push(line);
    line = word;
    if (lines.length === lineLimit - 1) {
      const rest = words.slice(i).join(" ");
      let shortened = rest;
      while (shortened.length > 1 && measure(`${shortened}…`) > widthLimit)
        shortened = shortened.slice(0, -1);
      lines.push(shortened === rest ? rest : `${shortened.trimEnd()}…`);
      return lines;
    }
  }
  if (line !== "") lines.push(line);
  return lines;
}

export async function renderWallpaper(
  content: WallpaperContent,
  accent: string,
  alignRight: boolean,
): Promise<Uint8Array> {
  const scale = window.devicePixelRatio || 1;
  const canvas = document.createElement("canvas");
  canvas.width = Math.round(window.screen.width * scale);
  canvas.height = Math.round(window.screen.height * scale);
  const g = canvas.getContext("2d");
  if (!g) throw new Error("Canvas 2D is not available.");
  const { width, height } = canvas;
  g.fillStyle = background;
  g.fillRect(0, 0, width, height);
  const margin = Math.round(width * 0.08);
  const x = alignRight ? width - margin : margin;
  g.textAlign = alignRight ? "right" : "left";
  g.textBaseline = "alphabetic";
  let y = height * 0.58;
  const bar = 48 * scale;
  g.fillStyle = accent;
  g.fillRect(alignRight ? x - bar : x, y - 36 * scale, bar, 5 * scale);
  g.font = `700 ${18 * scale}px ${family}`;
  g.fillText(content.label.toUpperCase(), x, y);
  g.fillStyle = titleColour;
  g.font = `700 ${44 * scale}px ${family}`;
  y += 22 * scale;
  const limit = Math.min(width * 0.42, 720 * scale);
  for (const line of wrapText(content.title, limit, 2, (text) => g.measureText(text).width)) {
    y += 54 * scale;
    g.fillText(line, x, y);
  }
  if (content.when !== null) {
    g.fillStyle = whenColour;
    g.font = `400 ${24 * scale}px ${family}`;
    y += 44 * scale;
    g.fillText(content.when, x, y);
  }
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, "image/png"));
  if (!blob) throw new Error("The wallpaper image could not be made.");
  return new Uint8Array(await blob.arrayBuffer());
}

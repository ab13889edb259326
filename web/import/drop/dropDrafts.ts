// What a drop on a widget holds: calendar files, e-mail messages, text files, or dragged calendar data,
// HTML or text. Each file is bounded as an opened file is.
import type { EventDraft } from "@/import/draft";
import { parseIcs } from "@/import/parseIcs";
import { emailToDrafts } from "@/import/emailToDrafts";
import { htmlToText } from "@/import/htmlToText";
import { textToDraft } from "@/import/textToDraft";

export type ImportKind = "ics" | "eml" | "text";

/** The same bound as a calendar file handed to the program. */
export const dropByteLimit = 5_242_880;

export function importKind(name: string, type: string): ImportKind | null {
  const lower = name.toLowerCase();
  if (lower.endsWith(".ics") || lower.endsWith(".ical") || type === "text/calendar") return "ics";
  if (lower.endsWith(".eml") || type === "message/rfc822") return "eml";
  if (type.startsWith("text/") || lower.endsWith(".txt")) return "text";
  return null;
}

const isHtml = (name: string, type: string) => type === "text/html" || /\.html?$/i.test(name);

/** The part of a drop that `draftsFromDataTransfer` reads; the browser's DataTransfer is one. */
export interface DroppedData {
  readonly files: ArrayLike<File>;
  getData(format: string): string;
}

function withinBound(text: string): boolean {
  return text.length <= dropByteLimit && new TextEncoder().encode(text).length <= dropByteLimit;
}

async function fileDrafts(file: File, now: Date): Promise<EventDraft[]> {
  const kind = importKind(file.name, file.type);
  if (kind === null || file.size > dropByteLimit) return [];
  const text = await file.text();
  if (kind === "ics") return parseIcs(text);
  if (kind === "eml") return emailToDrafts(text, now);
  return [textToDraft(isHtml(file.name, file.type) ? htmlToText(text) : text, now)];
}

/** Drafts in the order the drop lists them; a file of no known kind, or too large, gives none. */
export async function draftsFromDataTransfer(data: DroppedData, now: Date): Promise<EventDraft[]> {
  if (data.files.length > 0) {
    const drafts: EventDraft[] = [];
    for (const file of Array.from(data.files)) drafts.push(...(await fileDrafts(file, now)));
    return drafts;
  }
  const calendar = data.getData("text/calendar");
  if (calendar !== "") return withinBound(calendar) ? parseIcs(calendar) : [];
  const html = data.getData("text/html");
  const text = html !== "" ? htmlToText(html) : data.getData("text/plain");
  return text.trim() !== "" && withinBound(text) ? [textToDraft(text, now)] : [];
}

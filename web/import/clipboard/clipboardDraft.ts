// Which copied texts are worth offering as an event, and remembering the ones already offered.
import type { EventDraft } from "@/import/draft";
import { findMeetingLink } from "@/import/meetingLink";
import { parseWhen } from "@/import/parseWhen";
import { textToDraft } from "@/import/textToDraft";

export const clipboardTextLimit = 2000;
export const rememberedClipboardTexts = 50;

/** A draft for a copied text that has a meeting address or a start; none for anything else. */
export function clipboardDraft(text: string, now: Date): EventDraft | null {
  const trimmed = text.trim();
  if (trimmed === "" || trimmed.length > clipboardTextLimit) return null;
  if (findMeetingLink(trimmed) === null && parseWhen(trimmed, now).start === null) return null;
  return textToDraft(trimmed, now);
}

/** 32-bit FNV-1a over the UTF-16 code units, in lower-case hexadecimal without leading zeros. */
export function fnv1aHex(text: string): string {
  let hash = 2_166_136_261;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 16_777_619) >>> 0;
  }
  return hash.toString(16);
}

/** Answers true the first time a (trimmed) text is seen among the last `limit` ones, false after. */
export function createRepeatFilter(limit = rememberedClipboardTexts): (text: string) => boolean {
  const hashes: string[] = [];
  return (text) => {
    const hash = fnv1aHex(text.trim());
    if (hashes.includes(hash)) return false;
    hashes.push(hash);
    if (hashes.length > limit) hashes.shift();
    return true;
  };
}

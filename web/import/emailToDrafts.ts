// E-mail messages as event proposals: the message's own invitation when it carries one, else a draft from
// its subject and text, with relative dates read from the day it was sent.

import { toZoneTime } from "@/core/time/zone";
import type { EventDraft } from "./draft";
import { htmlToText } from "./htmlToText";
import { parseMailDate } from "./mailDate";
import { decodeEncodedWords, decodeMimeBody, flattenMultipart, mediaType, parseMimeEntity } from "./mime";
import { parseIcs } from "./parseIcs";
import { textToDraft } from "./textToDraft";

/** The largest file any importer reads, in bytes. */
export const importSizeLimit = 5_242_880;

/** Never empty; throws only for an HTML character reference past U+10FFFF. */
export function emailToDrafts(message: string, now: Date): EventDraft[] {
  const root = parseMimeEntity(message.replace(/\r\n?/g, "\n"));
  const leaves = flattenMultipart(root);
  const types = leaves.map(mediaType);
  const firstOf = (matches: (type: string) => boolean) => leaves[types.findIndex(matches)];
  const calendar = firstOf((type) => type.startsWith("text/calendar"));
  if (calendar) {
    const drafts = parseIcs(decodeMimeBody(calendar));
    if (drafts.length > 0) return drafts;
  }
  const plain = firstOf((type) => type === "text/plain");
  const html = plain ? undefined : firstOf((type) => type === "text/html");
  const body = plain ? decodeMimeBody(plain) : html ? htmlToText(decodeMimeBody(html)) : "";
  const subject = decodeEncodedWords(root.headers.get("subject") ?? "")
    .replace(/[\r\n]+/g, " ")
    .trim();
  // "Tomorrow" in a message sent last week is the day after it was sent.
  const sent = parseMailDate(root.headers.get("date") ?? "");
  const sentWall = sent && toZoneTime(sent);
  const anchor = sentWall && sentWall < now ? sentWall : now;
  // Without a subject, the body's first line is the title.
  return [textToDraft(subject ? `Subject: ${subject}\n${body}` : body, anchor)];
}

export type MessageFileReading = { ok: true; drafts: EventDraft[] } | { ok: false; error: "too_large" };

/** A message file's drafts; a file over the import limit is refused before any of it is read. */
export async function emailFileToDrafts(file: Blob, now: Date): Promise<MessageFileReading> {
  if (file.size > importSizeLimit) return { ok: false, error: "too_large" };
  return { ok: true, drafts: emailToDrafts(await file.text(), now) };
}

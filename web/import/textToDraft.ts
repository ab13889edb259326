// A loose text (a copied paragraph, a text file, the body of a message) as an event proposal: its title,
// place, meeting address and when it happens.

import { cleanDraftTitle, type EventDraft } from "./draft";
import { findMeetingLink } from "./meetingLink";
import { atTimeOfDay, parseWhen } from "./parseWhen";

const subjectLine = /^(?:subject|asunto|tema)\s*:\s*(.+)$/i;
// "ubicación" and "dónde" with or without the accent, composed or not.
const locationLine = /^(?:location|lugar|ubicaci(?:o\u0301?|ó)n|where|d(?:o\u0301?|ó)nde)\s*:\s*(.+)$/i;
const bareWebAddress = /^https?:\/\/\S+$/i;

function firstCapture(lines: readonly string[], pattern: RegExp): string | null {
  for (const line of lines) {
    const match = pattern.exec(line);
    if (match?.[1] !== undefined) return match[1].trim();
  }
  return null;
}

/** Always a draft; one without a start when the text names no date or time. */
export function textToDraft(text: string, now: Date): EventDraft {
  const lines = text
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line !== "");
  const title = cleanDraftTitle(
    firstCapture(lines, subjectLine) ?? lines.find((line) => !bareWebAddress.test(line)) ?? "",
  );
  const fromTitle = parseWhen(title, now);
  const fromText = parseWhen(lines.join("\n"), now);
  let when = fromTitle.start ? fromTitle : fromText;
  // "Lunch Friday" over a body line "at 1:30": the day from the title, the hour from the body.
  if (fromTitle.start && fromTitle.allDay && fromText.start && !fromText.allDay) {
    when = {
      allDay: false,
      start: atTimeOfDay(fromTitle.start, {
        hours: fromText.start.getHours(),
        minutes: fromText.start.getMinutes(),
      }),
      end: null,
    };
  }
  return {
    ...when,
    location: firstCapture(lines, locationLine),
    meetingUrl: findMeetingLink(text),
    title,
  };
}

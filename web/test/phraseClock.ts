// The clock of the date-phrase tests: Monday 10 March 2025, 12:00, in a display zone without daylight saving.

import { afterAll } from "vitest";

/** Call at the top of a test file, before its case tables build dates. */
export function fixPhraseZone(): void {
  const saved = process.env.TZ;
  process.env.TZ = "America/Mexico_City";
  afterAll(() => {
    process.env.TZ = saved;
  });
}

export const phraseNow = () => new Date(2025, 2, 10, 12, 0);

const pad = (n: number) => String(n).padStart(2, "0");
export const dayText = (d: Date) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
export const clockText = (d: Date) => `${pad(d.getHours())}:${pad(d.getMinutes())}`;

/** "2025-03-11 15:00-17:00", "2025-12-25 all day", or "none". */
export function showWhen(when: { allDay: boolean; start: Date | null; end: Date | null }): string {
  if (!when.start) return "none";
  if (when.allDay) return `${dayText(when.start)} all day`;
  return `${dayText(when.start)} ${clockText(when.start)}${when.end ? `-${clockText(when.end)}` : ""}`;
}

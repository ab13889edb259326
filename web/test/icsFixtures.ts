// The real-world calendar files under import/fixtures/: other projects' test data, each folder with its licence.

import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

export interface FixtureFile {
  /** "<folder>/<file>" */
  name: string;
  text: string;
}

const fixturesDir = join(import.meta.dirname, "..", "import", "fixtures");

export function fixtureFiles(): FixtureFile[] {
  return readdirSync(fixturesDir, { withFileTypes: true })
    .filter((folder) => folder.isDirectory())
    .flatMap((folder) =>
      readdirSync(join(fixturesDir, folder.name))
        .filter((file) => file.endsWith(".ics"))
        .sort()
        .map((file) => ({
          name: `${folder.name}/${file}`,
          text: readFileSync(join(fixturesDir, folder.name, file), "utf8"),
        })),
    );
}

/** One VEVENT with a title and a start (09:00 UTC on 10 March 2025 unless given), and any further lines. */
export function icsEvent({
  summary,
  start = "20250310T090000Z",
  extra = [],
}: {
  summary: string;
  start?: string;
  extra?: readonly string[];
}): string {
  return [
    "BEGIN:VEVENT",
    `UID:${summary}@example.com`,
    `DTSTART:${start}`,
    `SUMMARY:${summary}`,
    ...extra,
    "END:VEVENT",
  ].join("\r\n");
}

export function icsCalendar(...events: string[]): string {
  return ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Tests//EN", ...events, "END:VCALENDAR"].join("\r\n");
}

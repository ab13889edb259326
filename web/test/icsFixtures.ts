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

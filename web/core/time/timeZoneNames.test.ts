// The zone list against the tz database this machine carries. With UPDATE_TIME_ZONE_NAMES=1 the test
// writes the list anew instead of comparing, after the database has changed.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { timeZoneNames } from "./timeZoneNames";

const tzdataFile = "/usr/share/zoneinfo/tzdata.zi";
const areas = /^(Africa|America|Asia|Atlantic|Australia|Europe|Indian|Pacific)\//;

/** Zone ("Z name …") and link ("L target name") names of the selectable areas, and "UTC". */
function selectableNames(tzdata: string): string[] {
  const names = new Set(["UTC"]);
  for (const line of tzdata.split("\n")) {
    const fields = line.split(" ");
    const name = fields[0] === "Z" ? fields[1] : fields[0] === "L" ? fields[2] : undefined;
    if (name !== undefined && areas.test(name)) names.add(name);
  }
  // Code-point order; every name is ASCII, so UTF-16 order is the same.
  return [...names].sort();
}

function dataFile(names: readonly string[]): string {
  const source = readFileSync(join(import.meta.dirname, "timeZoneNames.ts"), "utf8");
  return source.replace(
    /^( {2})".*";$/m,
    (_, indent: string) => `${indent}${JSON.stringify(names.join("."))};`,
  );
}

describe("timeZoneNames", () => {
  it("is the system tz database's names of the selectable areas, sorted, with UTC last", () => {
    const expected = selectableNames(readFileSync(tzdataFile, "utf8"));
    if (process.env.UPDATE_TIME_ZONE_NAMES === "1")
      writeFileSync(join(import.meta.dirname, "timeZoneNames.ts"), dataFile(expected));
    expect(timeZoneNames).toEqual(expected);
    expect(timeZoneNames.at(-1)).toBe("UTC");
    expect(timeZoneNames.some((name) => /^(Antarctica|Arctic|Etc|US)\//.test(name))).toBe(false);
  });
});

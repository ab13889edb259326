// Every translation key the code names exists in both languages. The scan reads the sources as text:
// calls of t()/i18n.t() with a literal key, any literal "<section>.<name>" of a known section (keys kept in
// constants, schemas and ternaries), and the literal prefix of a key built at run time, which must name a
// group of keys. Command ids ("help.open") look like keys and are left out.
import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { catalogues, uiLanguages, type CatalogueNode } from "@/core/i18n";
import { isAppCommand } from "@/core/shell";

const webRoot = join(import.meta.dirname, "..");
const skipped = new Set(["node_modules", "dist", "e2e", "test"]);

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    if (entry.name.startsWith(".") || skipped.has(entry.name)) return [];
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

type Use = { key: string; file: string; prefix: boolean };

/** The keys named in one source text (exported for the scan's own test). */
export function keysIn(text: string, sections: ReadonlySet<string>): { key: string; prefix: boolean }[] {
  const found: { key: string; prefix: boolean }[] = [];
  for (const m of text.matchAll(/\b(?:t|i18n\.t)\(\s*(["'])([\w.-]+)\1/g))
    found.push({ key: m[2]!, prefix: false });
  for (const m of text.matchAll(/\bi18nKey=\{?(["'])([\w.-]+)\1/g)) found.push({ key: m[2]!, prefix: false });
  for (const m of text.matchAll(/\b(?:t|i18n\.t)\(\s*`([\w.]+)\.\$\{/g))
    found.push({ key: m[1]!, prefix: true });
  for (const m of text.matchAll(/(["'])([a-z][A-Za-z]*(?:\.[A-Za-z0-9_]+)+)\1/g)) {
    if (sections.has(m[2]!.split(".")[0]!) && !isAppCommand(m[2])) found.push({ key: m[2]!, prefix: false });
  }
  return found;
}

function lookup(node: CatalogueNode | undefined, path: string[]): CatalogueNode | undefined {
  let at = node;
  for (const part of path) {
    if (at === undefined || typeof at === "string" || Array.isArray(at)) return undefined;
    at = at[part];
  }
  return at;
}

/** A leaf (text or list) or a plural family for a key; a group of keys for a prefix. */
function present(catalogue: Record<string, CatalogueNode>, use: Use): boolean {
  const path = use.key.split(".");
  const node = lookup(catalogue, path);
  if (use.prefix) return node !== undefined && typeof node === "object" && !Array.isArray(node);
  if (typeof node === "string" || Array.isArray(node)) return true;
  const last = path.pop()!;
  return typeof lookup(catalogue, [...path, `${last}_other`]) === "string";
}

const sections = new Set(uiLanguages.flatMap((lang) => Object.keys(catalogues[lang])));
const uses: Use[] = sourceFiles(webRoot).flatMap((file) =>
  keysIn(readFileSync(file, "utf8"), sections).map((use) => ({ ...use, file: relative(webRoot, file) })),
);

describe("translation keys used by the code", () => {
  it("finds the keys the code names", () => {
    expect(uses.length).toBeGreaterThan(100);
    expect(
      keysIn(
        't("a.b"); t(`events.units.${u}`); const k = "auth.x.y"; "me/x"; "x.y"; "help.open"',
        new Set(["auth", "help"]),
      ),
    ).toEqual([
      { key: "a.b", prefix: false },
      { key: "events.units", prefix: true },
      { key: "auth.x.y", prefix: false },
    ]);
  });

  it.each(uiLanguages)("are all in %s", (lang) => {
    const missing = uses.filter((use) => !present(catalogues[lang], use)).map((u) => `${u.key} (${u.file})`);
    expect([...new Set(missing)].sort()).toEqual([]);
  });
});

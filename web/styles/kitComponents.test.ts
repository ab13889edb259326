// The kit's component styles the app imports are exactly a subset of the kit's, in the kit's order, and
// hold the styles of every kit component the app draws: the ones it imports and the ones those draw.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { describe, expect, it } from "vitest";

const webRoot = resolve(import.meta.dirname, "..");
const kitReact = join(webRoot, "node_modules/@heroui/react/dist");
const read = (file: string) => readFileSync(file, "utf8");
const importsOf = (css: string) =>
  [...css.matchAll(/@import "(?:\.\/|@heroui\/styles\/components\/)([\w-]+)\.css";/g)].map((m) => m[1]!);

const kitOrder = importsOf(read(join(webRoot, "node_modules/@heroui/styles/dist/components/index.css")));
const kept = importsOf(read(join(webRoot, "styles/kitComponents.css")));

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory())
      return ["node_modules", "e2e", "test"].includes(entry.name) ? [] : sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** The kit's component style names reached from what the app imports, through the kit's own modules. */
function drawnKitComponents(): Set<string> {
  const exported = new Map(
    [...read(join(kitReact, "index.js")).matchAll(/export \{([^}]*)\} from '(\.[^']+)'/g)].flatMap((m) =>
      m[1]!.split(",").map(
        (name) =>
          [
            name
              .trim()
              .split(/\s+as\s+/)
              .pop()!,
            join(kitReact, m[2]!),
          ] as const,
      ),
    ),
  );
  const pending = sourceFiles(webRoot).flatMap((file) =>
    [...read(file).matchAll(/import (?:type )?\{([^}]*)\} from "@heroui\/react"/g)].flatMap((m) =>
      m[1]!
        .split(",")
        .map(
          (name) =>
            name
              .trim()
              .replace(/^type\s+/, "")
              .split(/\s+as\s+/)[0]!,
        )
        .flatMap((name) => exported.get(name) ?? []),
    ),
  );
  const seen = new Set<string>();
  const styles = new Set<string>();
  while (pending.length) {
    const file = pending.pop()!;
    if (seen.has(file)) continue;
    seen.add(file);
    const text = read(file);
    for (const m of text.matchAll(/import \{([^}]*)\} from '@heroui\/styles'/g))
      for (const name of m[1]!.split(",").map((n) => n.trim()))
        if (name.endsWith("Variants"))
          styles.add(name.slice(0, -"Variants".length).replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`));
    for (const m of text.matchAll(/from '(\.\.?\/[^']+\.js)'/g)) pending.push(join(dirname(file), m[1]!));
  }
  return styles;
}

describe("the kit's component styles", () => {
  it("are the kit's own, in its order", () => {
    expect(kept.length).toBeGreaterThan(0);
    expect(kept).toEqual(kitOrder.filter((name) => kept.includes(name)));
  });

  it("cover every kit component the app draws", () => {
    const drawn = [...drawnKitComponents()].filter((name) => kitOrder.includes(name));
    // The walk reaches the components behind the app's imports, not only the imports themselves.
    expect(drawn).toEqual(expect.arrayContaining(["button", "close-button", "surface"]));
    expect(
      drawn.filter((name) => !kept.includes(name)),
      relative(webRoot, "styles/kitComponents.css"),
    ).toEqual([]);
  });
});

// @vitest-environment node
import { existsSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const web = join(import.meta.dirname, "..");

function resolveModule(from: string, specifier: string): string | null {
  const base = specifier.startsWith("@/")
    ? join(web, specifier.slice(2))
    : specifier.startsWith(".")
      ? join(dirname(from), specifier)
      : null;
  if (base === null) return null;
  const found = ["", ".ts", ".tsx", "/index.ts"]
    .map((end) => base + end)
    .find((path) => existsSync(path) && statSync(path).isFile());
  if (!found) throw new Error(`${specifier} from ${from} is not found`);
  return found;
}

/** Every module the file's evaluation runs, by its path in the web root, and every package among them. */
function evaluatedImports(entry: string): { modules: string[]; packages: string[] } {
  const seen = new Set<string>();
  const packages = new Set<string>();
  const visit = (file: string) => {
    if (seen.has(file)) return;
    seen.add(file);
    const source = ts.createSourceFile(file, readFileSync(file, "utf8"), ts.ScriptTarget.ES2022);
    for (const statement of source.statements) {
      const isImport = ts.isImportDeclaration(statement) && !statement.importClause?.isTypeOnly;
      const isReexport =
        ts.isExportDeclaration(statement) && !statement.isTypeOnly && statement.moduleSpecifier;
      if (!isImport && !isReexport) continue;
      const specifier = (statement.moduleSpecifier as ts.StringLiteral).text;
      const target = resolveModule(file, specifier);
      if (target === null) packages.add(specifier);
      else visit(target);
    }
  };
  visit(join(web, entry));
  return { modules: [...seen].map((file) => relative(web, file)).sort(), packages: [...packages] };
}

describe("the bundle's first module", () => {
  it("evaluates no package and none of the client, store or translations, so it runs before them", () => {
    const { modules, packages } = evaluatedImports("app/earlyStart.ts");
    expect(packages).toEqual([]);
    const heavy = /^core\/(api\/api|store\/(index|store|persistence|\w*Slice)|i18n\/i18n)\.ts$/;
    expect(modules.filter((m) => heavy.test(m))).toEqual([]);
    expect(modules).toContain("core/session/tokenStorage.ts");
  });
});

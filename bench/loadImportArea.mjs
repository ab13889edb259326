// @ts-check
// Bundles the web app's import readers (TypeScript) into one module that Node can load, for the benchmarks.
// Only the readers: the area's door also carries its hooks, which need the web build's profile.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const webDir = fileURLToPath(new URL("../web/", import.meta.url));
export const requireFromWeb = createRequire(join(webDir, "package.json"));

export async function loadImportArea() {
  const { build } = await import(
    pathToFileURL(requireFromWeb.resolve("rolldown")).href
  );
  const outDir = mkdtempSync(join(tmpdir(), "import-bench-"));
  const entry = join(outDir, "entry.ts");
  const readers = {
    parseIcs: ["parseIcs", "parseIcsFile"],
    emailToDrafts: ["emailToDrafts"],
    textToDraft: ["textToDraft"],
  };
  writeFileSync(
    entry,
    Object.entries(readers)
      .map(
        ([file, names]) =>
          `export { ${names.join(", ")} } from ${JSON.stringify(join(webDir, "import", `${file}.ts`))};`,
      )
      .join("\n"),
  );
  try {
    await build({
      input: entry,
      cwd: webDir,
      tsconfig: join(webDir, "tsconfig.json"),
      resolve: { alias: { "@": webDir.replace(/\/$/, "") } },
      logLevel: "warn",
      output: { dir: outDir, format: "esm", entryFileNames: "reader.mjs" },
    });
    return await import(pathToFileURL(join(outDir, "reader.mjs")).href);
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

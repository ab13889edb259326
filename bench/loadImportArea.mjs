// @ts-check
// Bundles the web app's calendar-file, e-mail and text readers (TypeScript) into one module that Node can
// load, for the benchmarks. Only the pure readers: the area's door also holds the pages and the host links,
// which need the app's build settings and a browser.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const webDir = fileURLToPath(new URL("../web/", import.meta.url));
export const requireFromWeb = createRequire(join(webDir, "package.json"));

const readers = ["parseIcs.ts", "emailToDrafts.ts", "textToDraft.ts"];

export async function loadImportArea() {
  const { build } = await import(
    pathToFileURL(requireFromWeb.resolve("rolldown")).href
  );
  const outDir = mkdtempSync(join(tmpdir(), "import-bench-"));
  const entry = join(outDir, "entry.ts");
  writeFileSync(
    entry,
    readers
      .map(
        (module) =>
          `export * from ${JSON.stringify(join(webDir, "import", module))};\n`,
      )
      .join(""),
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

// @ts-check
// Bundles the web app's import area (TypeScript) into one module that Node can load, for the benchmarks.
// It is built with the app's own bundler configuration (its build-time constants, aliases and locale
// globs), for the server so the packages stay those of web/node_modules, into a folder there so Node finds
// them.
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const webDir = fileURLToPath(new URL("../web/", import.meta.url));
export const requireFromWeb = createRequire(join(webDir, "package.json"));

export async function loadImportArea() {
  const { build } = await import(
    pathToFileURL(requireFromWeb.resolve("vite")).href
  );
  const outDir = mkdtempSync(join(webDir, "node_modules", ".import-bench-"));
  try {
    await build({
      configFile: join(webDir, "vite.config.ts"),
      root: webDir,
      mode: "production",
      logLevel: "error",
      build: {
        outDir,
        emptyOutDir: true,
        ssr: join(webDir, "import/index.ts"),
        minify: false,
        rollupOptions: { output: { entryFileNames: "reader.mjs" } },
      },
    });
    // Modules the area reaches read the browser's user agent as they load; Node 20 has no navigator.
    globalThis.navigator ??= /** @type {Navigator} */ (
      /** @type {unknown} */ ({ userAgent: "node", language: "en-US" })
    );
    return await import(pathToFileURL(join(outDir, "reader.mjs")).href);
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

/// <reference types="vitest/config" />
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";
import { connectPolicy } from "./connectPolicy.ts";
import { profileForMode } from "./core/config/profiles.ts";
import { startEntry, startScript } from "./startScript.ts";
import { webAlias } from "./webAlias.ts";

// The host embeds every file of the build: the page, its style sheet, the start's small module (see
// startScript.ts), the bundle, and one module per route page that is loaded when first shown (`lazyPage`),
// so the start compiles and runs only what its first page draws. No asset is emitted as a file of its own.
export default defineConfig(({ mode }) => ({
  plugins: [react(), tailwindcss(), connectPolicy(), startScript()],
  resolve: { alias: webAlias },
  define: {
    __APP_PROFILE__: JSON.stringify(profileForMode(mode)),
  },
  // Catalogues and other JSON ship as JSON text parsed once at load, which is cheaper than object literals.
  json: { stringify: true },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    target: "es2022",
    cssCodeSplit: false,
    assetsInlineLimit: () => true,
    // The page names the bundle's own imports (the small runtime the split modules share), so they load
    // beside it rather than after it is compiled; every engine the program runs in knows modulepreload.
    modulePreload: { polyfill: false },
    // The bundle holds the component and grid libraries on purpose, so the size warning says nothing here.
    chunkSizeWarningLimit: 4096,
    rolldownOptions: {
      input: { index: "index.html", [startEntry.name]: startEntry.module },
      // A page meant to load when first shown that something imports directly stays in the bundle: a fault.
      onwarn(warning, warn) {
        if (warning.code === "INEFFECTIVE_DYNAMIC_IMPORT") throw new Error(warning.message);
        warn(warning);
      },
      output: {
        entryFileNames: "assets/[name]-[hash].js",

        assetFileNames: "assets/index-[hash][extname]",
      },
    },
  },
  test: {
    environment: "jsdom",
    setupFiles: ["./test/setup.ts"],
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**", "e2e/**"],
    restoreMocks: true,
    // A limit to catch a hang, not a speed check: a page test on a busy machine may take seconds.
    testTimeout: 20_000,
  },
}));

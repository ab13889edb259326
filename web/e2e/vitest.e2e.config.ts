import { defineConfig } from "vitest/config";
import { webAlias } from "../webAlias.ts";

// Browser tests: the built app in Debian's Chromium against a service on loopback.
export default defineConfig({
  root: import.meta.dirname,
  resolve: { alias: webAlias },
  test: {
    environment: "node",
    include: ["**/*.e2e.test.ts"],
    testTimeout: 30_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});

import fs from "node:fs";
import js from "@eslint/js";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

// Folders of the web root that are not areas; every other folder is one (accounts, calendar, …), so an
// area that lands is covered without touching this file.
const notAreas = new Set(["app", "core", "dist", "e2e", "node_modules", "styles", "test"]);
const areas = fs
  .readdirSync(import.meta.dirname, { withFileTypes: true })
  .filter((entry) => entry.isDirectory() && !entry.name.startsWith(".") && !notAreas.has(entry.name))
  .map((entry) => entry.name);

const climb = {
  group: ["../*", "../**"],
  message: 'Import from outside this folder with the "@/" alias.',
};
const areaInternals = (area) => ({
  group: [`@/${area}/**`],
  message: `Import the ${area} area through its door: "@/${area}".`,
});
const restrict = (...patterns) => ["error", { patterns }];

export default tseslint.config(
  { ignores: ["dist", "node_modules"] },
  {
    files: ["**/*.{ts,tsx}"],
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    languageOptions: { ecmaVersion: 2022, globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "@typescript-eslint/no-explicit-any": "error",
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_" }],
      // Anything outside an area reaches it only through its door.
      "no-restricted-imports": restrict(climb, ...areas.map(areaInternals)),
    },
  },
  {
    // The shared core knows no area and not the program's assembly.
    files: ["core/**/*.{ts,tsx}"],
    rules: {
      "no-restricted-imports": restrict(climb, {
        group: ["@/*", "!@/core", "!@/core/**", "!@/test", "!@/test/**"],
        message: "core/ is shared by every area: it imports only core/ (and, in tests, test/).",
      }),
    },
  },
  ...areas.map((area) => ({
    // An area reaches its own modules freely, other areas through their doors, and never the assembly.
    files: [`${area}/**/*.{ts,tsx}`],
    rules: {
      "no-restricted-imports": restrict(
        climb,
        { group: ["@/app", "@/app/**"], message: "An area never imports the program's assembly (app/)." },
        ...areas.filter((other) => other !== area).map(areaInternals),
      ),
    },
  })),
  {
    // Tool configuration is read by Node before any alias exists.
    files: ["e2e/vitest.e2e.config.ts"],
    rules: { "no-restricted-imports": "off" },
  },
);

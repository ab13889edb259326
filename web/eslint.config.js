import fs from "node:fs";
import js from "@eslint/js";
import { createTypeScriptImportResolver } from "eslint-import-resolver-typescript";
import importX from "eslint-plugin-import-x";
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
// Two doors per area: "@/<area>" for its models, rules and requests (cheap to load, so a rule's test stays
// fast) and "@/<area>/ui" for its pages and components; an area whose page asks for something before the
// bundle has run has a third, "@/<area>/start", which loads neither the client nor the store.
const areaInternals = (area) => ({
  group: [`@/${area}/**`, `!@/${area}/ui`, `!@/${area}/start`],
  message: `Import the ${area} area through its doors: "@/${area}", "@/${area}/ui" or "@/${area}/start".`,
});
const restrict = (...patterns) => ["error", { patterns }];

export default tseslint.config(
  // The planted cycle is linted only by the test that shows the rule refusing it.
  { ignores: ["dist", "node_modules", "test/lintFixtures"] },
  {
    files: ["**/*.{ts,tsx}"],
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    languageOptions: { ecmaVersion: 2022, globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks, "import-x": importX },
    settings: {
      "import-x/extensions": [".ts", ".tsx", ".js"],
      "import-x/parsers": { "@typescript-eslint/parser": [".ts", ".tsx"] },
      "import-x/resolver-next": [createTypeScriptImportResolver()],
    },
    rules: {
      // No module, and so no area, reaches itself again through its imports.
      "import-x/no-cycle": ["error", { ignoreExternal: true }],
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
  {
    // The UI kit draws with the component library alone, in the interface language; it knows no store,
    // host or area, so any page (and any test) can take a control without loading the rest.
    files: ["core/ui/**/*.{ts,tsx}"],
    ignores: ["core/ui/**/*.test.{ts,tsx}"],
    rules: {
      "no-restricted-imports": restrict(climb, {
        group: ["@/*", "!@/core/i18n", "!@/core/ui", "!@/core/ui/**"],
        message: "core/ui imports only the component library and core/i18n.",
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

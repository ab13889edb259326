// The start's own small script as a second entry of the build, and its tag in the page ahead of the
// bundle's. It is async, so it runs as soon as it is loaded, neither after the document's parsing nor
// after the style sheet (which a deferred script waits for): while the browser still compiles the bundle.
// The bundle imports the same module, so it finds it evaluated, or evaluates it first if it comes first.
import type { Plugin } from "vite";

export const startEntry = { name: "start", module: "app/earlyStart.ts" } as const;

export function startScript(): Plugin {
  return {
    name: "start-script",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(html, context) {
        const chunk = Object.values(context.bundle ?? {}).find(
          (file) => file.type === "chunk" && file.isEntry && file.name === startEntry.name,
        );
        if (!chunk) throw new Error(`the build has no "${startEntry.name}" entry`);
        const bundleTag = /<script type="module"[^>]*src="[^"]*"[^>]*><\/script>/;
        if (!bundleTag.test(html)) throw new Error("the page has no module script");
        return html.replace(
          bundleTag,
          (tag) => `<script type="module" async crossorigin src="/${chunk.fileName}"></script>\n    ${tag}`,
        );
      },
    },
  };
}

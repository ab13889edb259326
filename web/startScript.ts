// The start's own small script as a second entry of the build, and its tag in the page ahead of the
// bundle's. It is async, so it runs as soon as it is loaded, neither after the document's parsing nor
// after the style sheet (which a deferred script waits for): while the browser still compiles the bundle.
// The bundle imports the same module, so it finds it evaluated, or evaluates it first if it comes first.
// The page also asks at once for the modules in `preloaded` (loaded on demand, but large and on the main
// road), so the browser compiles them beside the bundle instead of after it has run.
import type { Plugin } from "vite";

export const startEntry = { name: "start", module: "app/earlyStart.ts" } as const;

/** Modules split off the bundle that the page fetches and compiles from the start. */
export const preloaded = ["calendar/calendars/CalendarGrid.tsx"] as const;

interface Chunk {
  type: "chunk";
  fileName: string;
  isEntry: boolean;
  name: string;
  facadeModuleId: string | null;
}

export function startScript(): Plugin {
  return {
    name: "start-script",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(html, context) {
        const chunks = Object.values(context.bundle ?? {}).filter(
          (file): file is typeof file & Chunk => file.type === "chunk",
        );
        const chunk = chunks.find((file) => file.isEntry && file.name === startEntry.name);
        if (!chunk) throw new Error(`the build has no "${startEntry.name}" entry`);
        const preloads = preloaded.map((module) => {
          const found = chunks.find((file) => file.facadeModuleId?.endsWith(`/${module}`));
          if (!found) throw new Error(`the build has no module of its own for ${module}`);
          return `\n    <link rel="modulepreload" crossorigin href="/${found.fileName}">`;
        });
        const bundleTag = /<script type="module"[^>]*src="[^"]*"[^>]*><\/script>/;
        if (!bundleTag.test(html)) throw new Error("the page has no module script");
        return html.replace(
          bundleTag,
          (tag) =>
            `<script type="module" async crossorigin src="/${chunk.fileName}"></script>\n    ${tag}${preloads.join("")}`,
        );
      },
    },
  };
}

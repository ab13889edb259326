// The start's own small script as a second entry of the build, and its tag in the page ahead of the
// bundle's. It is async, so it runs as soon as it is loaded, neither after the document's parsing nor
// after the style sheet (which a deferred script waits for): while the browser still compiles the bundle.
// The bundle imports the same module, so it finds it evaluated, or evaluates it first if it comes first.
// The page also names the calendar grid's module (loaded on demand, but large and on the main road): the
// start script asks for it at once where the main window opens on the calendars, so the browser compiles
// it beside the bundle instead of after it has run, and no other window or page fetches it.
import type { Plugin } from "vite";
import { gridModuleMeta } from "./app/gridPreload.ts";

export const startEntry = { name: "start", module: "app/earlyStart.ts" } as const;

/** The module split off the bundle whose address the page carries for the start script. */
const gridModule = "calendar/calendars/CalendarGrid.tsx";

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
        const grid = chunks.find((file) => file.facadeModuleId?.endsWith(`/${gridModule}`));
        if (!grid) throw new Error(`the build has no module of its own for ${gridModule}`);
        const gridMeta = `<meta name="${gridModuleMeta}" content="/${grid.fileName}">\n    `;
        const bundleTag = /<script type="module"[^>]*src="[^"]*"[^>]*><\/script>/;
        if (!bundleTag.test(html)) throw new Error("the page has no module script");
        return html.replace(
          bundleTag,
          (tag) =>
            `${gridMeta}<script type="module" async crossorigin src="/${chunk.fileName}"></script>\n    ${tag}`,
        );
      },
    },
  };
}

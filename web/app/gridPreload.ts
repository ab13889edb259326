// The calendar grid's module, asked for by the start script where the main window opens on the
// calendars. The page carries its address in a meta element the build writes (see startScript.ts).

export const gridModuleMeta = "calendar-grid-module";

/** Starts fetching and compiling the grid's module beside the bundle; a page without the address is left. */
export function preloadGridModule(doc: Document = document): void {
  const href = doc.querySelector<HTMLMetaElement>(`meta[name="${gridModuleMeta}"]`)?.content;
  if (!href) return;
  const link = doc.createElement("link");
  link.rel = "modulepreload";
  link.crossOrigin = "";
  link.href = href;
  doc.head.append(link);
}

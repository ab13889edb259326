import type { Surface } from "./parseSurface";

const textFieldSelector = 'input, textarea, [contenteditable="true"]';

/** Widget windows are see-through: the desktop shows wherever the widget draws nothing. */
export function makePageTransparent(doc: Document): void {
  doc.documentElement.style.background = "transparent";
  doc.body.classList.remove("bg-background");
  doc.body.style.background = "transparent";
}

/** The browser's own context menu only opens in text fields, where copy and paste need it. */
export function restrictContextMenu(doc: Document): void {
  doc.addEventListener("contextmenu", (event) => {
    const target = event.target;
    if (target instanceof Element && target.closest(textFieldSelector)) return;
    event.preventDefault();
  });
}

export function prepareSurfacePage(surface: Surface, doc: Document): void {
  if (surface.kind === "widget") makePageTransparent(doc);
  restrictContextMenu(doc);
}

export type Surface = { kind: "main" } | { kind: "agenda" } | { kind: "widget"; id: number };

const agendaFragment = /^#\/agenda\/?$/;
const widgetFragment = /^#\/widget\/(\d+)\/?$/;

/** Which application a window runs, from its URL fragment; anything unknown is the main window. */
export function parseSurface(fragment: string): Surface {
  if (agendaFragment.test(fragment)) return { kind: "agenda" };
  const widget = widgetFragment.exec(fragment);
  if (widget?.[1]) return { kind: "widget", id: Number.parseInt(widget[1], 10) };
  return { kind: "main" };
}

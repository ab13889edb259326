// Where a widget window goes: its remembered place on the monitor it was last on (per monitor name and
// resolution), else on another present monitor it has been on, else the first spot down the right edge of
// the primary monitor (then in columns to the left) clear of the other widgets; always inside the monitor's
// work area. Physical pixels throughout.

export interface Point {
  x: number;
  y: number;
}
export interface Size {
  width: number;
  height: number;
}
export interface Rect extends Point, Size {}

/** A monitor as the host's window commands report it. */
export interface HostMonitor {
  name: string | null;
  position: Point;
  size: Size;
  workArea: { position: Point; size: Size };
  scaleFactor: number;
}

export const isPoint = (value: unknown): value is Point =>
  typeof value === "object" &&
  value !== null &&
  Number.isFinite((value as Point).x) &&
  Number.isFinite((value as Point).y);

export const isSize = (value: unknown): value is Size =>
  typeof value === "object" &&
  value !== null &&
  Number.isFinite((value as Size).width) &&
  Number.isFinite((value as Size).height);

/** A monitor from the host's reply, or null when the reply is not one (no monitor, or a malformed one). */
export function readMonitor(value: unknown): HostMonitor | null {
  if (typeof value !== "object" || value === null) return null;
  const m = value as Partial<Record<keyof HostMonitor, unknown>>;
  const workArea = m.workArea as { position?: unknown; size?: unknown } | null | undefined;
  if (!isPoint(m.position) || !isSize(m.size) || typeof workArea !== "object" || workArea === null)
    return null;
  if (!isPoint(workArea.position) || !isSize(workArea.size)) return null;
  return {
    name: typeof m.name === "string" ? m.name : null,
    position: { x: m.position.x, y: m.position.y },
    size: { width: m.size.width, height: m.size.height },
    workArea: {
      position: { x: workArea.position.x, y: workArea.position.y },
      size: { width: workArea.size.width, height: workArea.size.height },
    },
    scaleFactor: Number.isFinite(m.scaleFactor) ? (m.scaleFactor as number) : 1,
  };
}

/** The monitors of the host's reply; anything but a list counts as none, entries that are not monitors are left out. */
export function readMonitors(value: unknown): HostMonitor[] {
  if (!Array.isArray(value)) return [];
  return value.map(readMonitor).filter((m): m is HostMonitor => m !== null);
}

export interface PlacementMonitor {
  key: string;
  workArea: Rect;
  scale: number;
}

export interface WidgetPlacement {
  byScreen: Record<string, Point>;
  last: string | null;
}

export const placementGap = 24;

/** "<name>@<width>x<height>"; the same monitor at another resolution has its own places. */
export function monitorKey(monitor: Pick<HostMonitor, "name" | "size">): string {
  return `${monitor.name || "screen"}@${monitor.size.width}x${monitor.size.height}`;
}

/** The primary monitor first, then the others (without another monitor of the same key). */
export function placementMonitors(
  primary: HostMonitor | null,
  all: readonly HostMonitor[],
): PlacementMonitor[] {
  const describe = (m: HostMonitor): PlacementMonitor => ({
    key: monitorKey(m),
    workArea: { ...m.workArea.position, ...m.workArea.size },
    scale: m.scaleFactor > 0 ? m.scaleFactor : 1,
  });
  const first = primary ? [describe(primary)] : [];
  const primaryKey = first[0]?.key;
  return [...first, ...all.map(describe).filter((m) => m.key !== primaryKey)];
}

/** Inside the work area; a window larger than the area sticks to its top-left corner. */
export function clampToWorkArea(p: Point, size: Size, w: Rect): Point {
  return {
    x: Math.round(Math.min(Math.max(p.x, w.x), Math.max(w.x, w.x + w.width - size.width))),
    y: Math.round(Math.min(Math.max(p.y, w.y), Math.max(w.y, w.y + w.height - size.height))),
  };
}

export function overlaps(a: Rect, b: Rect): boolean {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

const grown = (r: Rect, by: number): Rect => ({
  x: r.x - by,
  y: r.y - by,
  width: r.width + 2 * by,
  height: r.height + 2 * by,
});

/**
 * The first place in the work area a gap away from every taken rectangle: down the right edge, then column
 * by column to the left. A full area gives the top-right corner, moved down and left until it is on no
 * other widget's corner, so two widgets never sit exactly on each other.
 */
export function freeSpot(w: Rect, size: Size, taken: readonly Rect[]): Point {
  const bottom = w.y + w.height;
  for (let x = w.x + w.width - size.width - placementGap; x >= w.x; x -= size.width + placementGap) {
    let y = w.y + placementGap;
    while (y + size.height <= bottom) {
      const room = grown({ x, y, ...size }, placementGap);
      const blocker = taken.find((r) => overlaps(room, r));
      if (!blocker) return { x, y };
      y = blocker.y + blocker.height + placementGap;
    }
  }
  let p = clampToWorkArea({ x: w.x + w.width - size.width - placementGap, y: w.y + placementGap }, size, w);
  for (let step = 0; step < 100 && taken.some((r) => r.x === p.x && r.y === p.y); step += 1)
    p = { x: p.x - placementGap, y: p.y + placementGap };
  return p;
}

interface Remembered {
  position: Point;
  monitor: PlacementMonitor;
}

function remembered(placement: WidgetPlacement, monitors: readonly PlacementMonitor[]): Remembered | null {
  const storedOn = (m: PlacementMonitor) => {
    const position = placement.byScreen[m.key];
    return position ? { position, monitor: m } : null;
  };
  const lastMonitor = monitors.find((m) => m.key === placement.last);
  return (
    (lastMonitor && storedOn(lastMonitor)) ?? monitors.map(storedOn).find((entry) => entry !== null) ?? null
  );
}

/** The remembered place, clamped; else the first free spot on the first monitor clear of `taken`. */
export function placeWidget(
  placement: WidgetPlacement,
  monitors: readonly PlacementMonitor[],
  size: Size,
  taken: readonly Rect[] = [],
): Point | null {
  const known = remembered(placement, monitors);
  if (known) return clampToWorkArea(known.position, size, known.monitor.workArea);
  const first = monitors[0];
  return first ? freeSpot(first.workArea, size, taken) : null;
}

export interface PlannedWidget {
  id: number;
  size: Size;
}

export interface PlannedPlace {
  position: Point;
  /** The monitor the place belongs to. */
  key: string;
  /** Taken from the widget's stored placement; false for a new place that is worth saving. */
  remembered: boolean;
}

/**
 * Every listed widget's place: first the remembered ones, then the others in list order, each on the first
 * free spot. `yielding` names a widget whose remembered place would now cover another's (its layout grew):
 * it then takes a free spot instead. The same inputs give the same plan in every widget window.
 */
export function planWidgetPlaces(
  widgets: readonly PlannedWidget[],
  placementOf: (id: number) => WidgetPlacement,
  monitors: readonly PlacementMonitor[],
  yielding: number | null = null,
): Map<number, PlannedPlace> {
  const plan = new Map<number, PlannedPlace>();
  const rects = new Map<number, Rect>();
  for (const widget of widgets) {
    const known = remembered(placementOf(widget.id), monitors);
    if (!known) continue;
    const position = clampToWorkArea(known.position, widget.size, known.monitor.workArea);
    plan.set(widget.id, { position, key: known.monitor.key, remembered: true });
    rects.set(widget.id, { ...position, ...widget.size });
  }
  const mine = yielding === null ? undefined : rects.get(yielding);
  if (yielding !== null && mine && [...rects].some(([id, r]) => id !== yielding && overlaps(mine, r))) {
    plan.delete(yielding);
    rects.delete(yielding);
  }
  const first = monitors[0];
  if (!first) return plan;
  for (const widget of widgets) {
    if (plan.has(widget.id)) continue;
    const position = freeSpot(first.workArea, widget.size, [...rects.values()]);
    plan.set(widget.id, { position, key: first.key, remembered: false });
    rects.set(widget.id, { ...position, ...widget.size });
  }
  return plan;
}

// Stored per widget in the browser's local storage, shared by the windows of this program.
export const widgetPositionKey = (id: number) => `tembrio.widget.${id}.position`;

const emptyPlacement = (): WidgetPlacement => ({ byScreen: {}, last: null });

/** Anything unreadable is an empty placement; entries that are not positions are left out. */
export function parsePlacement(text: string | null): WidgetPlacement {
  if (text === null) return emptyPlacement();
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return emptyPlacement();
  }
  if (typeof value !== "object" || value === null || !("byScreen" in value)) return emptyPlacement();
  const { byScreen, last } = value as { byScreen: unknown; last?: unknown };
  if (typeof byScreen !== "object" || byScreen === null || Array.isArray(byScreen)) return emptyPlacement();
  const entries = Object.entries(byScreen).filter((entry): entry is [string, Point] => isPoint(entry[1]));
  return {
    byScreen: Object.fromEntries(entries.map(([key, p]) => [key, { x: p.x, y: p.y }])),
    last: typeof last === "string" ? last : null,
  };
}

export function readPlacement(id: number): WidgetPlacement {
  try {
    return parsePlacement(window.localStorage.getItem(widgetPositionKey(id)));
  } catch {
    return emptyPlacement();
  }
}

/** Remembers `position` for the monitor `key` and makes it the last one; other monitors' places stay. */
export function savePlacement(id: number, key: string, position: Point): void {
  const placement = readPlacement(id);
  const next: WidgetPlacement = { byScreen: { ...placement.byScreen, [key]: position }, last: key };
  try {
    window.localStorage.setItem(widgetPositionKey(id), JSON.stringify(next));
  } catch {
    // A full or refused storage loses the place; the widget starts from its default slot next time.
  }
}

export function removePlacement(id: number): void {
  try {
    window.localStorage.removeItem(widgetPositionKey(id));
  } catch {
    // Nothing to forget when the storage cannot be reached.
  }
}

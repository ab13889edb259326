// Where a widget window goes: its remembered place on the monitor it was last on (per monitor name and
// resolution), else on another present monitor it has been on, else a default slot down the right edge of
// the primary monitor; always inside the monitor's work area. Physical pixels throughout.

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
}

export interface WidgetPlacement {
  byScreen: Record<string, Point>;
  last: string | null;
}

export const placementGap = 24;
export const placementSlots = 3;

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
  });
  const first = primary ? [describe(primary)] : [];
  const primaryKey = first[0]?.key;
  return [...first, ...all.map(describe).filter((m) => m.key !== primaryKey)];
}

export function slotOf(id: number): number {
  return (((id - 1) % placementSlots) + placementSlots) % placementSlots;
}

/** Inside the work area; a window larger than the area sticks to its top-left corner. */
export function clampToWorkArea(p: Point, size: Size, w: Rect): Point {
  return {
    x: Math.round(Math.min(Math.max(p.x, w.x), Math.max(w.x, w.x + w.width - size.width))),
    y: Math.round(Math.min(Math.max(p.y, w.y), Math.max(w.y, w.y + w.height - size.height))),
  };
}

export function placeWidget(
  placement: WidgetPlacement,
  monitors: readonly PlacementMonitor[],
  size: Size,
  slot: number,
): Point | null {
  const storedOn = (m: PlacementMonitor) => {
    const position = placement.byScreen[m.key];
    return position ? { position, monitor: m } : null;
  };
  const lastMonitor = monitors.find((m) => m.key === placement.last);
  const remembered =
    (lastMonitor && storedOn(lastMonitor)) ?? monitors.map(storedOn).find((entry) => entry !== null) ?? null;
  if (remembered) return clampToWorkArea(remembered.position, size, remembered.monitor.workArea);
  const first = monitors[0];
  if (!first) return null;
  const w = first.workArea;
  return clampToWorkArea(
    {
      x: w.x + w.width - size.width - placementGap,
      y: w.y + placementGap + slot * (size.height + placementGap),
    },
    size,
    w,
  );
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

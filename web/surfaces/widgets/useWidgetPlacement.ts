// Once per widget window: put it where it was last on this monitor (or the first spot clear of the other
// widgets, which is then kept), show it, and remember where the user drags it, half a second after the last
// move. Moves the page did not start by a drag are not saved. When its layout grows over another widget,
// the widget takes a free spot.
import { useCallback, useEffect, useRef, useState } from "react";
import { isDesktopHost } from "@/core/host";
import { selectWidgets, useAppSelector, widgetSizes, type Widget } from "@/core/store";
import { useHostEvent } from "@/surfaces/events/eventsChanged";
import { DragMoves } from "./dragMoves";
import { effectiveWidgets } from "./effectiveWidgets";
import {
  isPoint,
  monitorKey,
  placementMonitors,
  planWidgetPlaces,
  readPlacement,
  savePlacement,
  type Point,
  type Size,
} from "./placement";
import { unwrapHost, widgetWindow, windowMovedEvent } from "./windowApi";

export const placementSaveDelayMs = 500;

const scaled = (size: Size, scale: number): Size => ({
  width: Math.round(size.width * scale),
  height: Math.round(size.height * scale),
});

/** The widgets every window plans with: the stored list, with this window's own record as it is now. */
function plannedList(listed: readonly Widget[], own: Widget): Widget[] {
  const list = listed.map((w) => (w.id === own.id ? own : w));
  return list.some((w) => w.id === own.id) ? list : [...list, own];
}

async function placeWidgetWindow(list: readonly Widget[], own: Widget, grown: boolean): Promise<void> {
  const [all, primary, outer] = await Promise.all([
    widgetWindow.availableMonitors(),
    widgetWindow.primaryMonitor(),
    grown ? Promise.resolve(null) : widgetWindow.outerSize(),
  ]);
  const monitors = placementMonitors(unwrapHost(primary), unwrapHost(all));
  const scale = monitors[0]?.scale ?? 1;
  const sizeOf = (w: Widget) =>
    w.id === own.id && outer ? unwrapHost(outer) : scaled(widgetSizes[w.layout], scale);
  const widgets = list.map((w) => ({ id: w.id, size: sizeOf(w) }));
  const place = planWidgetPlaces(widgets, readPlacement, monitors, grown ? own.id : null).get(own.id);
  if (!place || (grown && place.remembered)) return;
  unwrapHost(await widgetWindow.setPosition(place.position));
  if (!place.remembered) savePlacement(own.id, place.key, place.position);
}

async function saveWhereMoved(id: number, position: Point): Promise<void> {
  const monitor = await widgetWindow.currentMonitor();
  if (monitor.kind !== "ok" || !monitor.value) return;
  savePlacement(id, monitorKey(monitor.value), position);
}

/** Places the window and keeps its place; the returned function starts a drag of the window. */
export function useWidgetPlacement(widget: Widget): () => void {
  const { id } = widget;
  const stored = useAppSelector(selectWidgets);
  // As the page started, like the window's own settings: the same list in every widget window.
  const [listed] = useState(() => effectiveWidgets(stored.enabled, stored.widgets));
  const placedLayout = useRef<string | null>(null);
  useEffect(() => {
    if (!isDesktopHost() || placedLayout.current === widget.layout) return;
    const grown = placedLayout.current !== null;
    placedLayout.current = widget.layout;
    void placeWidgetWindow(plannedList(listed, widget), widget, grown)
      .catch((error: unknown) => console.error("Widget placement failed", error))
      .then(() => (grown ? undefined : widgetWindow.show()));
  }, [listed, widget]);

  const drag = useRef(new DragMoves());
  useEffect(() => {
    const released = () => drag.current.released(Date.now());
    window.addEventListener("pointerup", released);
    return () => window.removeEventListener("pointerup", released);
  }, []);
  const startDrag = useCallback(() => {
    drag.current.started(Date.now());
    void widgetWindow.startDragging().then(() => drag.current.answered(Date.now()));
  }, []);

  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const moved = useCallback(
    (payload: unknown) => {
      if (!isPoint(payload) || !drag.current.isUserMove(Date.now())) return;
      clearTimeout(timer.current);
      timer.current = setTimeout(() => void saveWhereMoved(id, payload), placementSaveDelayMs);
    },
    [id],
  );
  useHostEvent(windowMovedEvent, moved);
  return startDrag;
}

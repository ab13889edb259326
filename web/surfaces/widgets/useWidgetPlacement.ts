// Once per widget window: put it where it was last on this monitor (or a default slot), show it, and
// remember where the user drags it, half a second after the last move.
import { useCallback, useEffect, useRef } from "react";
import { isDesktopHost } from "@/core/host";
import { useHostEvent } from "@/surfaces/events/eventsChanged";
import {
  isPoint,
  monitorKey,
  placementMonitors,
  placeWidget,
  readPlacement,
  savePlacement,
  slotOf,
  type Point,
} from "./placement";
import { unwrapHost, widgetWindow, windowMovedEvent } from "./windowApi";

export const placementSaveDelayMs = 500;

async function placeAndShow(id: number): Promise<void> {
  try {
    const [all, primary, size] = await Promise.all([
      widgetWindow.availableMonitors(),
      widgetWindow.primaryMonitor(),
      widgetWindow.outerSize(),
    ]);
    const monitors = placementMonitors(unwrapHost(primary), unwrapHost(all));
    const p = placeWidget(readPlacement(id), monitors, unwrapHost(size), slotOf(id));
    if (p) unwrapHost(await widgetWindow.setPosition(p));
  } catch (error) {
    console.error("Widget placement failed", error);
  }
  await widgetWindow.show();
}

async function saveWhereMoved(id: number, position: Point): Promise<void> {
  const monitor = await widgetWindow.currentMonitor();
  if (monitor.kind !== "ok" || !monitor.value) return;
  savePlacement(id, monitorKey(monitor.value), position);
}

export function useWidgetPlacement(id: number): void {
  useEffect(() => {
    if (isDesktopHost()) void placeAndShow(id);
  }, [id]);

  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const moved = useCallback(
    (payload: unknown) => {
      if (!isPoint(payload)) return;
      clearTimeout(timer.current);
      timer.current = setTimeout(() => void saveWhereMoved(id, payload), placementSaveDelayMs);
    },
    [id],
  );
  useHostEvent(windowMovedEvent, moved);
}

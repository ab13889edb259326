// A widget window's settings: the last record the main window sent for this id; before that, the record
// the persisted store held when the page started; without one, the default widget.
import { useCallback, useState } from "react";
import { emitTo } from "@/core/host";
import { defaultWidget, selectWidgets, useAppSelector, type Widget } from "@/core/store";
import { useHostEvent } from "@/surfaces/events/eventsChanged";
import { mainWindowLabel, surfaceEvents } from "@/surfaces/events/surfaceEvents";
import { effectiveWidgets, normalizeWidget } from "./effectiveWidgets";

export function widgetAtStart(enabled: boolean, widgets: readonly Widget[], id: number): Widget {
  return effectiveWidgets(enabled, widgets).find((w) => w.id === id) ?? { id, ...defaultWidget };
}

export function parseWidgetConfig(value: unknown, id: number): Widget | null {
  if (typeof value !== "object" || value === null || (value as Widget).id !== id) return null;
  const { accent, layout, mode, theme } = value as Widget;
  return normalizeWidget({ id, accent, layout, mode: mode === "top" ? "top" : "desktop", theme });
}

export function useWidgetConfig(id: number): Widget {
  const stored = useAppSelector(selectWidgets);
  // Read once: later changes of the persisted store reach this window only through the main window.
  const [atStart] = useState(() => widgetAtStart(stored.enabled, stored.widgets, id));
  const [received, setReceived] = useState<Widget | null>(null);

  const receive = useCallback(
    (payload: unknown) => {
      const widget = parseWidgetConfig(payload, id);
      if (widget) setReceived(widget);
    },
    [id],
  );
  // A window that was still loading when its settings went out asks for them again once it listens.
  const askAgain = useCallback(() => void emitTo(mainWindowLabel, surfaceEvents.widgetReady, { id }), [id]);
  useHostEvent(surfaceEvents.widgetConfig, receive, askAgain);

  return received ?? atStart;
}

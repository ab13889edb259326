// The tray step of the alert engine: the payload is rebuilt on every change but crosses to the host only
// when its JSON text differs from the last one sent.

import { useEffect, useRef } from "react";
import type { CalendarEvent, Translate } from "@/calendar";
import { nextEvent } from "./schedule";
import { buildTrayUpdate, updateTray } from "./trayPayload";

const noEvents: CalendarEvent[] = [];

export function useTraySync(
  events: readonly CalendarEvent[] | undefined,
  now: number,
  trayCountdown: boolean,
  t: Translate,
): void {
  const lastSent = useRef<string | null>(null);
  const clock = useRef(now);
  useEffect(() => {
    clock.current = now;
  }, [now]);

  // Runs before the payload below on a language change, and on unmount: the tray goes back to its
  // "no events" state, and the next payload is sent whatever it is.
  useEffect(
    () => () => {
      lastSent.current = null;
      void updateTray(buildTrayUpdate(null, clock.current, false, t));
    },
    [t],
  );

  useEffect(() => {
    const payload = buildTrayUpdate(nextEvent(events ?? noEvents, now), now, trayCountdown, t);
    const text = JSON.stringify(payload);
    if (text === lastSent.current) return;
    lastSent.current = text;
    void updateTray(payload).then((result) => {
      if (result.kind === "error") console.error("Tray update failed", result.error);
    });
  }, [events, now, trayCountdown, t]);
}

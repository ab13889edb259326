// The next event on the desktop wallpaper while the option is on; the image is made again only when what
// it shows changes.

import { useEffect, useRef } from "react";
import type { CalendarEvent, Translate } from "@/calendar";
import { renderWallpaper, restoreWallpaper, setWallpaper, wallpaperKey, wallpaperSupported } from "@/extras";
import { nextEvent } from "@/surfaces/schedule/schedule";
import { wallpaperAccent } from "./constants";
import { wallpaperContentFor } from "./texts";

export function useWallpaperSync(
  events: readonly CalendarEvent[] | undefined,
  now: number,
  option: boolean,
  t: Translate,
): void {
  const active = option && wallpaperSupported;
  const lastKey = useRef<string | null>(null);
  const activeNow = useRef(active);
  useEffect(() => {
    activeNow.current = active;
  }, [active]);

  useEffect(() => {
    if (!active || !events) {
      lastKey.current = null;
      return;
    }
    const event = nextEvent(events, now);
    const content = wallpaperContentFor(event, now, t);
    const key = wallpaperKey(event, content);
    if (key === lastKey.current) return;
    lastKey.current = key;
    const alignRight = !navigator.userAgent.includes("Mac");
    void renderWallpaper(content, wallpaperAccent, alignRight)
      .then(setWallpaper)
      .catch((error: unknown) => console.error("Setting the wallpaper failed", error));
  }, [active, events, now, t]);

  // Only when the engine stops with the option on; switching the option off restores from the settings.
  useEffect(
    () => () => {
      if (activeNow.current) void restoreWallpaper().catch(() => {});
    },
    [],
  );
}

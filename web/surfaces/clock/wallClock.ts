// The clock of the agenda and widget pages. Every window ticks on the same wall-clock boundaries (whole
// multiples of its interval), so windows that share one web process wake together instead of apart; and a
// tick draws a page again only when something the page shows can have changed since the time it shows.
import { useCallback, useMemo, useRef, useSyncExternalStore } from "react";
import type { CalendarEvent } from "@/calendar";
import { startOfDay, toZoneTime } from "@/core/time";
import { msPerDay, msPerMinute, startedGraceMs } from "@/surfaces/schedule/schedule";

/** The first whole multiple of `intervalMs` (since the epoch) after `t`. */
export function nextBoundary(t: number, intervalMs: number): number {
  return (Math.floor(t / intervalMs) + 1) * intervalMs;
}

export interface WallClock {
  /** The time of the last tick, or of the clock's making before the first. */
  latest: () => Date;
  subscribe: (onTick: () => void) => () => void;
}

/**
 * A clock that ticks at every multiple of `intervalMs` while anyone listens and, when asked, whenever the
 * window gains focus. It makes no timer until the first listener comes.
 */
export function createWallClock(intervalMs: number, tickOnFocus: boolean): WallClock {
  let latest = new Date();
  const listeners = new Set<() => void>();
  let timer: ReturnType<typeof setTimeout> | undefined;
  let target = 0;
  const tick = () => {
    latest = new Date();
    for (const listener of [...listeners]) listener();
  };
  const arm = () => {
    // Never the same boundary twice, so a timer that fires a little early (or a stopped clock) cannot spin.
    target = Math.max(target + intervalMs, nextBoundary(Date.now(), intervalMs));
    timer = setTimeout(
      () => {
        tick();
        arm();
      },
      Math.max(0, target - Date.now()),
    );
  };
  return {
    latest: () => latest,
    subscribe: (onTick) => {
      listeners.add(onTick);
      if (listeners.size === 1) {
        target = 0;
        arm();
        if (tickOnFocus) window.addEventListener("focus", tick);
      }
      return () => {
        listeners.delete(onTick);
        if (listeners.size > 0) return;
        clearTimeout(timer);
        window.removeEventListener("focus", tick);
      };
    },
  };
}

/**
 * What the agenda and widget pages show of the time `now`: the day (display zone), the minute when the
 * page shows the clock, and per timed event where `now` stands against its start (countdown minutes within
 * a day, started, past the grace of a started meeting) and its end. Two instants with the same key give the
 * same page for the same events.
 */
export function shownTimeKey(now: Date, events: readonly CalendarEvent[], showsMinute: boolean): string {
  const t = now.getTime();
  const parts = [String(startOfDay(toZoneTime(now)).getTime())];
  if (showsMinute) parts.push(String(Math.floor(t / msPerMinute)));
  for (const event of events) {
    if (event.all_day) continue;
    parts.push(startPart(Date.parse(event.starts_at) - t), Date.parse(event.ends_at) > t ? "1" : "0");
  }
  return parts.join(",");
}

function startPart(untilStart: number): string {
  if (!(untilStart > -startedGraceMs)) return "g";
  if (untilStart <= 0) return "n";
  if (untilStart > msPerDay) return "f";
  return String(Math.ceil(untilStart / msPerMinute));
}

/** One clock for the life of the page, made again when its interval changes. */
export function useWallClock(intervalMs: number, tickOnFocus = false): WallClock {
  return useMemo(() => createWallClock(intervalMs, tickOnFocus), [intervalMs, tickOnFocus]);
}

/** The start of the clock's day (display zone) in epoch milliseconds; it changes at midnight only. */
export function useClockDay(clock: WallClock): number {
  const dayOf = useCallback(() => startOfDay(toZoneTime(clock.latest())).getTime(), [clock]);
  return useSyncExternalStore(clock.subscribe, dayOf);
}

/**
 * The time a page shows: the clock's latest tick, except that the time already shown is kept while
 * `viewKey` says the page would look the same, so such a tick draws nothing.
 */
export function useShownNow(clock: WallClock, viewKey: (now: Date) => string): Date {
  const shown = useRef<Date | null>(null);
  const snapshot = useCallback(() => {
    const latest = clock.latest();
    const kept = shown.current;
    if (kept !== null && (kept === latest || viewKey(kept) === viewKey(latest))) return kept;
    shown.current = latest;
    return latest;
  }, [clock, viewKey]);
  return useSyncExternalStore(clock.subscribe, snapshot);
}

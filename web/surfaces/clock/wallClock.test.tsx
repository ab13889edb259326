import type { ReactNode } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { makeEvent } from "@/test/calendarFixtures";
import { setTestLanguage } from "@/test/calendarI18n";
import { ClockWidget } from "@/surfaces/widgets/layouts/ClockWidget";
import { NextWidget } from "@/surfaces/widgets/layouts/NextWidget";
import { TodayWidget } from "@/surfaces/widgets/layouts/TodayWidget";
import { WeekWidget } from "@/surfaces/widgets/layouts/WeekWidget";
import type { LayoutProps } from "@/surfaces/widgets/layouts/shared";
import { createWallClock, shownTimeKey } from "./wallClock";

beforeAll(() => setTestLanguage("en-US"));
afterEach(() => void vi.useRealTimers());

const at = (day: number, hour: number, minute = 0, second = 0) =>
  new Date(2026, 2, day, hour, minute, second);
const iso = (...parts: Parameters<typeof at>) => at(...parts).toISOString();

// Starts and ends off the whole minute, a meeting whose grace runs out, one that starts just under a day
// ahead, an event past midnight, an all-day one and an unreadable one.
const events: CalendarEvent[] = [
  makeEvent({ id: 1, title: "Stand-up", starts_at: iso(10, 9, 0), ends_at: iso(10, 9, 52, 30) }),
  makeEvent({
    id: 2,
    title: "Review",
    starts_at: iso(10, 9, 56, 20),
    ends_at: iso(10, 10, 4, 10),
    meeting_url: "https://meet.example/r",
  }),
  makeEvent({ id: 3, title: "Call", starts_at: iso(11, 9, 58, 45), ends_at: iso(11, 10, 30) }),
  makeEvent({ id: 4, title: "Late", starts_at: iso(10, 23, 58), ends_at: iso(11, 0, 3, 30) }),
  makeEvent({ id: 5, title: "Offsite", all_day: true, starts_at: "2026-03-10", ends_at: "2026-03-12" }),
  makeEvent({ id: 6, title: "Broken", starts_at: "soon", ends_at: "later" }),
];

const layouts: { name: string; showsMinute: boolean; view: (props: LayoutProps) => ReactNode }[] = [
  { name: "next", showsMinute: false, view: NextWidget },
  { name: "today", showsMinute: false, view: TodayWidget },
  { name: "week", showsMinute: false, view: WeekWidget },
  { name: "clock", showsMinute: true, view: ClockWidget },
];

/** Instants every 5 s across stretches where the pages change: meetings, their grace, midnight. */
function instants(): Date[] {
  const out: Date[] = [];
  for (const [from, to] of [
    [at(10, 9, 45, 2), at(10, 10, 12)],
    [at(10, 23, 54, 1), at(11, 0, 6)],
  ] as const)
    for (let t = from.getTime(); t <= to.getTime(); t += 5_000) out.push(new Date(t));
  return out;
}

describe("shownTimeKey", () => {
  it.each(layouts)(
    "$name: ticks with the same key draw the same page; the page changes when the key does",
    ({ showsMinute, view: View }) => {
      const times = instants();
      // Each instant's page drawn once: every tick compares it with its neighbours.
      const pages = times.map((now) => renderToStaticMarkup(<View events={events} now={now} />));
      let kept = 0;
      let redrawn = 0;
      for (let i = 1; i < times.length; i += 1) {
        const [before, after] = [times[i - 1]!, times[i]!];
        if (shownTimeKey(before, events, showsMinute) === shownTimeKey(after, events, showsMinute)) {
          kept += 1;
          expect(pages[i], after.toISOString()).toBe(pages[i - 1]);
        } else if (pages[i] !== pages[i - 1]) redrawn += 1;
      }
      // Most ticks draw nothing, and the page does move on.
      expect(kept).toBeGreaterThan(times.length / 2);
      expect(redrawn).toBeGreaterThan(0);
    },
  );

  it("the clock's key moves on at each minute only", () => {
    const keys = instants()
      .slice(0, 60)
      .map((t) => shownTimeKey(t, [], true));
    expect(new Set(keys).size).toBe(5); // 9:45:02 to 9:49:57
  });
});

describe("createWallClock", () => {
  it("ticks on the interval's wall-clock boundaries while listened to, and on focus when asked", () => {
    vi.useFakeTimers({ now: at(10, 12, 0, 3).getTime() + 200 });
    const clock = createWallClock(5_000, true);
    const ticks: string[] = [];
    const stop = clock.subscribe(() => ticks.push(clock.latest().toISOString()));
    vi.advanceTimersByTime(1_799);
    expect(ticks).toEqual([]);
    vi.advanceTimersByTime(1 + 10_000);
    expect(ticks).toEqual([iso(10, 12, 0, 5), iso(10, 12, 0, 10), iso(10, 12, 0, 15)]);
    vi.advanceTimersByTime(700);
    window.dispatchEvent(new Event("focus"));
    expect(ticks.at(-1)).toBe(new Date(at(10, 12, 0, 15).getTime() + 700).toISOString());
    stop();
    expect(vi.getTimerCount()).toBe(0);
    window.dispatchEvent(new Event("focus"));
    vi.advanceTimersByTime(60_000);
    expect(ticks).toHaveLength(4);
  });

  it("a stopped wall clock moves its timer on instead of firing again at once", () => {
    vi.useFakeTimers({ now: at(10, 12).getTime(), toFake: ["setTimeout", "clearTimeout", "Date"] });
    const clock = createWallClock(30_000, false);
    let ticks = 0;
    clock.subscribe(() => (ticks += 1));
    vi.advanceTimersByTime(30_000);
    expect(ticks).toBe(1);
    // Time stands still (a frozen test clock, or a timer that fired early): the next tick is still an
    // interval away.
    vi.setSystemTime(at(10, 12));
    vi.advanceTimersToNextTimer();
    expect(ticks).toBe(2);
    expect(vi.getTimerCount()).toBe(1);
  });
});

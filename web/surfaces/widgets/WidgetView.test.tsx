import { act, fireEvent, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Profiler } from "react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { api } from "@/core/api";
import { formatDate } from "@/core/time";
import { makeEvent } from "@/test/calendarFixtures";
import { setTestLanguage, t } from "@/test/calendarI18n";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { renderSurface } from "@/test/surfacePages";
import { widgetPositionKey } from "./placement";
import { WidgetView } from "./WidgetView";

let bridge: FakeBridge | undefined;
beforeAll(() => setTestLanguage("en-US"));
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
  vi.useRealTimers();
  localStorage.clear();
});

const monitor = (name: string, x: number) => ({
  name,
  position: { x, y: 0 },
  size: { width: 1920, height: 1080 },
  workArea: { position: { x, y: 0 }, size: { width: 1920, height: 1040 } },
  scaleFactor: 1,
});

/** Widget 1's window inside the host, on monitor A (primary) and B, itself on B. */
function installWidgetBridge(): FakeBridge {
  const b = installFakeBridge({ windowLabel: "widget-1" });
  b.reply("plugin:window|available_monitors", [monitor("A", 0), monitor("B", 1920)]);
  b.reply("plugin:window|primary_monitor", monitor("A", 0));
  b.reply("plugin:window|outer_size", { width: 300, height: 160 });
  b.reply("plugin:window|current_monitor", monitor("B", 1920));
  return b;
}

const at = (day: number, hour: number, minute = 0) => new Date(2026, 2, day, hour, minute);
const iso = (day: number, hour: number, minute = 0) => at(day, hour, minute).toISOString();
const now = at(10, 9, 50);

const fixture: CalendarEvent[] = [
  makeEvent({ id: 1, title: "Stand-up", starts_at: iso(10, 9), ends_at: iso(10, 9, 15) }),
  makeEvent({
    id: 2,
    title: "Design review",
    starts_at: iso(10, 10),
    ends_at: iso(10, 11),
    meeting_url: "https://meet.example/r",
    location: "Room 4",
  }),
  makeEvent({ id: 3, title: "Offsite", all_day: true, starts_at: "2026-03-12", ends_at: "2026-03-14" }),
  makeEvent({ id: 4, title: "Dentist", starts_at: iso(13, 16), ends_at: iso(13, 17) }),
];

/** A widget window whose persisted store holds this one widget. */
function persistedWidget(
  id: number,
  layout: string,
  mode = "desktop",
  others: { id: number; layout: string }[] = [],
) {
  const preferences = {
    calendarView: "week",
    theme: "system",
    widgetsEnabled: true,
    widgets: [
      { id, layout, mode, accent: "teal", theme: "dark" },
      ...others.map((o) => ({ ...o, mode, accent: "teal", theme: "dark" })),
    ],
  };
  return JSON.stringify({
    preferences: JSON.stringify(preferences),
    _persist: JSON.stringify({ version: 1, rehydrated: true }),
  });
}

async function renderWidget(layout: string, events: CalendarEvent[] | (() => CalendarEvent[]) = fixture) {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(now);
  return renderSurface(<WidgetView id={1} />, { events, persisted: persistedWidget(1, layout) });
}

describe("widget layouts", () => {
  it("next: the next event with its time, countdown and join button", async () => {
    await renderWidget("next");
    expect(await screen.findByText("Design review")).toBeInTheDocument();
    expect(screen.getByText(t("widgets.in", { countdown: "10m" }))).toBeInTheDocument();
    expect(screen.getByText("10:00 AM – 11:00 AM")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: t("widgets.join") })).toBeInTheDocument();
    expect(document.documentElement).toHaveClass("dark");
    expect(document.documentElement.style.getPropertyValue("--accent")).toBe("#14b8a6");
  });

  it("next without anything ahead, and an unknown layout shows as next", async () => {
    await renderWidget("calendar", [fixture[0]!]);
    expect(await screen.findByText(t("widgets.noUpcoming"))).toBeInTheDocument();
  });

  it("today: today's rows, past ones dimmed, and the next one's countdown", async () => {
    await renderWidget("today");
    const first = await screen.findByText("Stand-up");
    expect(first.closest("li")).toHaveClass("opacity-50");
    expect(screen.getByText("Design review").closest("li")).not.toHaveClass("opacity-50");
    expect(screen.queryByText("Dentist")).toBeNull();
    expect(screen.getByText(t("widgets.in", { countdown: "10m" }))).toBeInTheDocument();
  });

  it("clock: the time, the long date and the next event", async () => {
    await renderWidget("clock");
    expect(await screen.findByText("9:50 AM")).toBeInTheDocument();
    expect(screen.getByText("Tuesday, March 10")).toBeInTheDocument();
    expect(screen.getByText("Design review")).toBeInTheDocument();
  });

  it("clock: ticks within a minute and a reload of the same events draw nothing; a new minute shows at once", async () => {
    vi.useFakeTimers({ now: now.getTime() + 2_000, shouldAdvanceTime: true });
    let commits = 0;
    const { store, sent } = await renderSurface(
      <Profiler id="widget" onRender={() => void (commits += 1)}>
        <WidgetView id={1} />
      </Profiler>,
      { events: fixture, persisted: persistedWidget(1, "clock") },
    );
    expect(await screen.findByText("9:50 AM")).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(100));
    const settled = commits;
    const loads = sent.length;
    act(() => void store.dispatch(api.util.invalidateTags(["Events"])));
    await act(() => vi.advanceTimersByTimeAsync(50_000));
    expect(sent.length).toBe(loads + 1);
    expect(commits).toBe(settled);
    await act(() => vi.advanceTimersByTimeAsync(8_000));
    expect(screen.getByText("9:51 AM")).toBeInTheDocument();
  });

  it("week: days with their counts, a day's list, an event's detail and back", async () => {
    const events = [...fixture];
    const { store } = await renderWidget("week", () => events);
    const user = userEvent.setup();
    const dayName = (day: number, count: number) =>
      `${formatDate(at(day, 0), { weekday: "long", day: "numeric" })}: ${t("widgets.events", { count })}`;
    const days = await screen.findAllByRole("button", { pressed: false });
    expect(screen.getByRole("button", { pressed: true })).toHaveAccessibleName(dayName(10, 2));
    expect(days.map((d) => d.getAttribute("aria-label"))).toEqual(
      [11, 12, 13, 14, 15, 16].map((day) => dayName(day, day === 12 ? 1 : day === 13 ? 2 : 0)),
    );
    expect(screen.getByText(t("widgets.today"))).toBeInTheDocument();

    await user.click(screen.getByRole("button", { name: dayName(13, 2) }));
    const longDay = (options: Intl.DateTimeFormatOptions) =>
      formatDate(at(13, 0), { weekday: "long", day: "numeric", ...options });
    expect(screen.getByText(longDay({ month: "short" }))).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /Offsite/ })).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: /Dentist/ }));
    expect(screen.getByText(`${longDay({ month: "long" })} · 4:00 PM – 5:00 PM`)).toBeInTheDocument();
    expect(screen.getByText("Google · ana@example.com")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: t("widgets.back") }));
    expect(screen.getByRole("button", { pressed: true })).toHaveAccessibleName(dayName(13, 2));

    // The selected event disappears from the data: the week shows again.
    await user.click(screen.getByRole("button", { name: /Dentist/ }));
    events.pop();
    act(() => void store.dispatch(api.util.invalidateTags(["Events"])));
    expect(await screen.findByText(t("widgets.week"))).toBeInTheDocument();
  });
});

describe("widget panel", () => {
  it("a double click on the panel opens the main window, one on a button does not; a press drags", async () => {
    bridge = installWidgetBridge();
    await renderWidget("next");
    const join = await screen.findByRole("button", { name: t("widgets.join") });
    const panel = document.querySelector("main") as HTMLElement;
    fireEvent.doubleClick(join);
    expect(bridge.emitted.filter((e) => e.event === "surface:navigate")).toEqual([]);
    fireEvent.doubleClick(within(panel).getByText("Design review"));
    expect(bridge.emitted.filter((e) => e.event === "surface:navigate")).toEqual([
      { target: "main", event: "surface:navigate", payload: { path: "/" } },
    ]);

    const drags = () => bridge?.calls.filter((c) => c.command === "plugin:window|start_dragging").length;
    fireEvent.pointerDown(join, { button: 0 });
    fireEvent.pointerDown(panel, { button: 2 });
    expect(drags()).toBe(0);
    fireEvent.pointerDown(panel, { button: 0 });
    expect(drags()).toBe(1);
  });
});

describe("widget placement and settings", () => {
  const windowCalls = () =>
    bridge?.calls.filter(
      (c) => c.command.startsWith("plugin:window|set_position") || c.command === "plugin:window|show",
    );

  const storedPlace = () => JSON.parse(localStorage.getItem(widgetPositionKey(1)) ?? "null") as unknown;
  const atDefault = { byScreen: { "A@1920x1080": { x: 1596, y: 24 } }, last: "A@1920x1080" };

  it("places the window at a free spot, keeps that place, shows it, and saves only a drag's moves, once", async () => {
    bridge = installWidgetBridge();
    await renderWidget("next");
    await vi.waitFor(() => expect(windowCalls()).toHaveLength(2));
    expect(windowCalls()).toEqual([
      { command: "plugin:window|set_position", args: { x: 1596, y: 24 } },
      { command: "plugin:window|show", args: undefined },
    ]);
    expect(storedPlace()).toEqual(atDefault);

    vi.useFakeTimers();
    // The window manager's own reports (before the place took, relative to its frame) are not the user's.
    bridge.deliver("window:moved", { x: 0, y: 0 });
    await vi.advanceTimersByTimeAsync(1000);
    expect(storedPlace()).toEqual(atDefault);

    fireEvent.pointerDown(document.querySelector("main")!, { button: 0 });
    for (const x of [2000, 2100, 2200]) {
      bridge.deliver("window:moved", { x, y: 80 });
      await vi.advanceTimersByTimeAsync(130);
    }
    expect(storedPlace()).toEqual(atDefault);
    fireEvent.pointerUp(window);
    await vi.advanceTimersByTimeAsync(400);
    expect(storedPlace()).toEqual({
      byScreen: { "A@1920x1080": { x: 1596, y: 24 }, "B@1920x1080": { x: 2200, y: 80 } },
      last: "B@1920x1080",
    });
    await vi.advanceTimersByTimeAsync(2000);
    bridge.deliver("window:moved", { x: 0, y: 0 });
    await vi.advanceTimersByTimeAsync(1000);
    expect(storedPlace()).toMatchObject({
      last: "B@1920x1080",
      byScreen: { "B@1920x1080": { x: 2200, y: 80 } },
    });
  });

  it("a layout that grows over the widget below moves to a free spot and keeps it", async () => {
    bridge = installWidgetBridge();
    bridge.reply("plugin:window|current_monitor", monitor("A", 0));
    localStorage.setItem(
      widgetPositionKey(2),
      JSON.stringify({ byScreen: { "A@1920x1080": { x: 1596, y: 208 } }, last: "A@1920x1080" }),
    );
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(now);
    renderSurface(<WidgetView id={1} />, {
      events: fixture,
      persisted: persistedWidget(1, "next", "desktop", [{ id: 2, layout: "next" }]),
    });
    await vi.waitFor(() => expect(windowCalls()).toHaveLength(2));
    expect(storedPlace()).toEqual(atDefault);
    act(() =>
      bridge?.deliver("widget:config", {
        id: 1,
        layout: "week",
        mode: "desktop",
        accent: "teal",
        theme: "dark",
      }),
    );
    await vi.waitFor(() => expect(windowCalls()).toHaveLength(3));
    expect(windowCalls()?.[2]).toEqual({ command: "plugin:window|set_position", args: { x: 1536, y: 392 } });
    expect(storedPlace()).toEqual({ byScreen: { "A@1920x1080": { x: 1536, y: 392 } }, last: "A@1920x1080" });
  });

  it("a failed query is logged and the window is shown where it is", async () => {
    bridge = installWidgetBridge();
    bridge.reply("plugin:window|outer_size", { reject: "window not found: widget-1" });
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    await renderWidget("next");
    await vi.waitFor(() =>
      expect(windowCalls()).toEqual([{ command: "plugin:window|show", args: undefined }]),
    );
    expect(logged).toHaveBeenCalledWith("Widget placement failed", expect.any(Error));
  });

  it("a host that gives no monitor list still places the widget on its primary monitor", async () => {
    bridge = installWidgetBridge();
    bridge.reply("plugin:window|available_monitors", null);
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    await renderWidget("next");
    await vi.waitFor(() => expect(windowCalls()).toHaveLength(2));
    expect(windowCalls()?.[0]).toEqual({ command: "plugin:window|set_position", args: { x: 1596, y: 24 } });
    expect(logged).not.toHaveBeenCalled();
  });

  it("takes the main window's settings for its own id over the persisted ones, and asks for them once listening", async () => {
    bridge = installWidgetBridge();
    await renderWidget("today");
    await vi.waitFor(() =>
      expect(bridge?.emitted).toContainEqual({ target: "main", event: "widget:ready", payload: { id: 1 } }),
    );
    expect(document.querySelector("[data-layout]")).toHaveAttribute("data-layout", "today");
    act(() =>
      bridge?.deliver("widget:config", {
        id: 2,
        layout: "week",
        mode: "top",
        accent: "blue",
        theme: "light",
      }),
    );
    expect(document.querySelector("[data-layout]")).toHaveAttribute("data-layout", "today");
    act(() =>
      bridge?.deliver("widget:config", {
        id: 1,
        layout: "clock",
        mode: "top",
        accent: "blue",
        theme: "light",
      }),
    );
    expect(document.querySelector("[data-layout]")).toHaveAttribute("data-layout", "clock");
    expect(document.documentElement).not.toHaveClass("dark");
  });

  it("without a persisted record it runs as the default widget", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(now);
    await renderSurface(<WidgetView id={4} />, { events: fixture });
    expect(document.querySelector("[data-layout]")).toHaveAttribute("data-layout", "next");
  });
});

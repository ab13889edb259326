import { act, render, renderHook, waitFor } from "@testing-library/react";
import { useEffect, type ReactNode } from "react";
import { Provider } from "react-redux";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { startedStore } from "@/test/storeFixture";
import { makeEvent } from "@/test/calendarFixtures";
import { calendarApi } from "@/calendar";
import { recordFetch } from "@/test/apiFixture";
import { isEventsRefresh, useEventsChangedBroadcast, useEventsChangedListener } from "./eventsChanged";
import { openEventInMain, surfaceEvents } from "./surfaceEvents";
import { parseNavigatePayload, useSurfaceNavigateReceiver } from "./useSurfaceNavigateReceiver";

let bridge: FakeBridge | undefined;
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
  vi.useRealTimers();
});

const changedEmits = () => bridge?.emitted.filter((e) => e.event === surfaceEvents.eventsChanged) ?? [];

async function storeWrapper() {
  const { store } = await startedStore();
  const wrapper = ({ children }: { children: ReactNode }) => <Provider store={store}>{children}</Provider>;
  return { store, wrapper };
}

describe("events-changed broadcast", () => {
  it("sends one event a second after the last of a burst, and counts only events loads", async () => {
    bridge = installFakeBridge();
    recordFetch(() => ({ body: { data: [] } }));
    const { store, wrapper } = await storeWrapper();
    vi.useFakeTimers();
    const hook = renderHook(() => useEventsChangedBroadcast(), { wrapper });

    const deleteEvent = (id: number) => store.dispatch(calendarApi.endpoints.deleteEvent.initiate({ id }));
    for (let n = 0; n < 5; n++) {
      void deleteEvent(n + 1);
      await vi.advanceTimersByTimeAsync(200);
    }
    await vi.advanceTimersByTimeAsync(790);
    expect(changedEmits()).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(20);
    expect(changedEmits()).toEqual([
      { target: null, event: surfaceEvents.eventsChanged, payload: undefined },
    ]);

    // Other loads say nothing; a loaded events list does, so a polling main window keeps the others fresh.
    void store.dispatch(calendarApi.endpoints.insights.initiate({ tz: "UTC" }));
    await vi.advanceTimersByTimeAsync(2000);
    expect(changedEmits()).toHaveLength(1);
    void store.dispatch(calendarApi.endpoints.events.initiate({ start: "a", end: "b" }));
    await vi.advanceTimersByTimeAsync(1010);
    expect(changedEmits()).toHaveLength(2);

    // Leaving cancels what is still waiting.
    void deleteEvent(9);
    await vi.advanceTimersByTimeAsync(10);
    hook.unmount();
    await vi.advanceTimersByTimeAsync(2000);
    expect(changedEmits()).toHaveLength(2);
  });

  it.each([
    [{ type: "api/executeMutation/fulfilled" }, true],
    [{ type: "api/executeMutation/rejected" }, false],
    [{ type: "api/executeQuery/fulfilled", meta: { arg: { endpointName: "events" } } }, true],
    [{ type: "api/executeQuery/fulfilled", meta: { arg: { endpointName: "eventDetails" } } }, false],
    [{ type: "preferences/themeChanged" }, false],
  ])("%j counts: %s", (action, counts) => {
    expect(isEventsRefresh(action)).toBe(counts);
  });

  it("the listener drops the cached events", async () => {
    bridge = installFakeBridge({ windowLabel: "agenda" });
    const { store, wrapper } = await storeWrapper();
    const dispatch = vi.spyOn(store, "dispatch");
    renderHook(() => useEventsChangedListener(), { wrapper });
    await act(async () => {});
    bridge.deliver(surfaceEvents.eventsChanged);
    expect(dispatch).toHaveBeenCalledWith(
      expect.objectContaining({ type: "api/invalidateTags", payload: ["Events"] }),
    );
  });
});

describe("senders", () => {
  it("open an event in the main window, then bring it forward", async () => {
    bridge = installFakeBridge({ windowLabel: "widget-2" });
    const event = makeEvent({ id: 5 });
    await openEventInMain(event);
    expect(bridge.emitted).toEqual([
      { target: "main", event: surfaceEvents.navigate, payload: { path: "/events/5", state: { event } } },
    ]);
    expect(bridge.calls.map((c) => c.command)).toEqual(["main_window_show"]);
  });
});

function Receiver({ seen }: { seen: { path: string; state: unknown }[] }) {
  useSurfaceNavigateReceiver();
  const location = useLocation();
  useEffect(() => {
    seen.push({ path: location.pathname, state: location.state ?? null });
  }, [location, seen]);
  return null;
}

describe("surface:navigate receiver", () => {
  it.each([
    [
      { path: "/events/5", state: { n: 1 } },
      { path: "/events/5", state: { n: 1 } },
    ],
    [{ path: "/calendars" }, { path: "/calendars" }],
    [{ path: "https://example.com" }, null],
    [{ path: 3 }, null],
    ["nothing", null],
  ])("reads %j", (value, expected) => {
    expect(parseNavigatePayload(value)).toEqual(expected);
  });

  it("reopens the page already shown through the home route, with the new state", async () => {
    bridge = installFakeBridge();
    const seen: { path: string; state: unknown }[] = [];
    render(
      <MemoryRouter initialEntries={["/events/5"]}>
        <Receiver seen={seen} />
      </MemoryRouter>,
    );
    await act(async () => {});
    const state = { event: { id: 5, title: "v2" } };
    await act(async () => {
      bridge?.deliver(surfaceEvents.navigate, { path: "/events/5", state });
    });
    await waitFor(() => expect(seen).toHaveLength(3));
    await act(async () => {
      bridge?.deliver(surfaceEvents.navigate, { path: "/calendars" });
    });
    expect(seen).toEqual([
      { path: "/events/5", state: null },
      { path: "/", state: null },
      { path: "/events/5", state },
      { path: "/calendars", state: null },
    ]);
  });
});

import { act, render, renderHook, waitFor } from "@testing-library/react";
import { useEffect, type ReactNode } from "react";
import { Provider } from "react-redux";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { makeStore, signedIn, signedOut } from "@/core/store";
import type { TokenStorageResult } from "@/core/session";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { memoryStorage, recordingTokenStorage, sessionUser, startedStore } from "@/test/storeFixture";
import { makeEvent } from "@/test/calendarFixtures";
import { calendarApi } from "@/calendar";
import { recordFetch } from "@/test/apiFixture";
import { isEventsRefresh, useEventsChangedBroadcast, useEventsChangedListener } from "./eventsChanged";
import { useSessionChangedBroadcast, useSessionChangedListener } from "./sessionChanged";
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

describe("session changes across windows", () => {
  const sessionEmits = () => bridge?.emitted.filter((e) => e.event === surfaceEvents.sessionChanged) ?? [];

  it("the main window tells the others only once the token store holds the sign-in or the sign-out", async () => {
    bridge = installFakeBridge();
    const tokens = recordingTokenStorage();
    let finishSave: (result: TokenStorageResult) => void = () => {};
    tokens.save = () => new Promise((resolve) => (finishSave = resolve));
    const { store } = makeStore({ storage: memoryStorage(), tokenStorage: tokens, storageEvents: null });
    const wrapper = ({ children }: { children: ReactNode }) => <Provider store={store}>{children}</Provider>;
    renderHook(() => useSessionChangedBroadcast(), { wrapper });

    store.dispatch(signedIn({ token: "tok", user: sessionUser() }));
    await act(async () => {});
    // Another window reading the store now would still find no token.
    expect(sessionEmits()).toEqual([]);
    finishSave({ ok: true });
    await waitFor(() => expect(sessionEmits()).toHaveLength(1));

    store.dispatch(signedOut());
    await waitFor(() => expect(sessionEmits()).toHaveLength(2));
    expect(tokens.log).toEqual(["clear"]);

    // A save that failed changed nothing another window could read.
    store.dispatch(signedIn({ token: "tok2", user: sessionUser() }));
    vi.spyOn(console, "error").mockImplementation(() => {});
    finishSave({ ok: false, error: "Credential store locked" });
    await act(async () => {});
    expect(sessionEmits()).toHaveLength(2);
  });

  it("another window reads the token store again when told, dropping what it loaded before", async () => {
    bridge = installFakeBridge({ windowLabel: "widget-1" });
    const sent = recordFetch(() => ({ body: { data: sessionUser() } }));
    let stored: string | null = "tok";
    const tokens = recordingTokenStorage();
    tokens.read = () => Promise.resolve({ ok: true, token: stored });
    const { store } = makeStore({ storage: memoryStorage(), tokenStorage: tokens, storageEvents: null });
    const wrapper = ({ children }: { children: ReactNode }) => <Provider store={store}>{children}</Provider>;
    renderHook(() => useSessionChangedListener(), { wrapper });
    await act(async () => {});
    await store.dispatch(calendarApi.endpoints.events.initiate({ start: "a", end: "b" }));
    expect(Object.keys(store.getState().api.queries)).toHaveLength(1);

    await act(async () => bridge?.deliver(surfaceEvents.sessionChanged));
    await waitFor(() => expect(store.getState().auth.user?.name).toBe("Ana"));
    expect(store.getState().auth.token).toBe("tok");
    expect(sent.at(-1)?.authorization).toBe("Bearer tok");
    expect(Object.keys(store.getState().api.queries).some((key) => key.startsWith("events"))).toBe(false);

    stored = null;
    await act(async () => bridge?.deliver(surfaceEvents.sessionChanged));
    await waitFor(() => expect(store.getState().auth.token).toBeNull());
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

import { afterEach, describe, expect, it, vi } from "vitest";
import { memoryStorage, recordingTokenStorage } from "@/test/storeFixture";
import { makeStore, restoreFinished, selectServiceUnreachable } from "@/core/store";
import { api } from "./api";
import { nextProbeDelay } from "./connectionWatch";

const probeApi = api.injectEndpoints({
  endpoints: (build) => ({ watchedEvents: build.query<unknown, void>({ query: () => "me/events" }) }),
});

/** The service as the window's fetch sees it: down (no connection), up, or failing with a status. */
function service() {
  let mode: "down" | "up" | 500 = "down";
  const paths: string[] = [];
  vi.stubGlobal("fetch", (input: Request) => {
    paths.push(new URL(input.url).pathname);
    if (mode === "down") return Promise.reject(new TypeError("Failed to fetch"));
    const status = mode === "up" ? 200 : mode;
    const body = mode === "up" ? { data: [{ id: 1 }] } : { errors: [] };
    return Promise.resolve(
      new Response(JSON.stringify(body), { status, headers: { "Content-Type": "application/json" } }),
    );
  });
  return { set: (next: typeof mode) => void (mode = next), paths, isUp: () => mode !== "down" };
}

function watchedStore(probe: () => Promise<boolean>) {
  const made = makeStore({
    storage: memoryStorage(),
    tokenStorage: recordingTokenStorage(),
    storageEvents: null,
    connection: { probe, firstDelayMs: 10, maxDelayMs: 40 },
  });
  made.stopApiListeners();
  made.store.dispatch(restoreFinished("tok"));
  return made.store;
}

afterEach(() => vi.unstubAllGlobals());

describe("a service out of reach", () => {
  it("is probed after waits that double up to the longest", () => {
    const waits = [1000];
    while (waits.length < 6) waits.push(nextProbeDelay(waits.at(-1)!, 10_000));
    expect(waits).toEqual([1000, 2000, 4000, 8000, 10_000, 10_000]);
  });

  it("once it answers again, the pages' requests come back by themselves and the probes stop", async () => {
    const net = service();
    const probe = vi.fn(() => Promise.resolve(net.isUp()));
    const store = watchedStore(probe);
    const sub = store.dispatch(probeApi.endpoints.watchedEvents.initiate());
    await vi.waitFor(() => expect(selectServiceUnreachable(store.getState())).toBe(true));
    await vi.waitFor(() => expect(probe.mock.calls.length).toBeGreaterThanOrEqual(4));

    net.set("up");
    await vi.waitFor(() => expect(selectServiceUnreachable(store.getState())).toBe(false));
    await vi.waitFor(() =>
      expect(probeApi.endpoints.watchedEvents.select()(store.getState()).data).toEqual({ data: [{ id: 1 }] }),
    );
    const calls = probe.mock.calls.length;
    await new Promise((r) => setTimeout(r, 100));
    expect(probe.mock.calls.length).toBe(calls);
    sub.unsubscribe();
  });

  it("stops probing when another request reaches the service, and a server error is no lack of connection", async () => {
    const net = service();
    const probe = vi.fn(() => Promise.resolve(false));
    const store = watchedStore(probe);
    const sub = store.dispatch(probeApi.endpoints.watchedEvents.initiate());
    await vi.waitFor(() => expect(selectServiceUnreachable(store.getState())).toBe(true));

    // The service answers a failure: it is reachable, and the page's request is sent again at once.
    net.set(500);
    const before = net.paths.length;
    store.dispatch(api.internalActions.onFocus());
    await vi.waitFor(() => expect(selectServiceUnreachable(store.getState())).toBe(false));
    await vi.waitFor(() => expect(net.paths.length).toBeGreaterThan(before));
    const calls = probe.mock.calls.length;
    await new Promise((r) => setTimeout(r, 100));
    expect(probe.mock.calls.length).toBe(calls);
    expect(selectServiceUnreachable(store.getState())).toBe(false);
    sub.unsubscribe();
  });
});

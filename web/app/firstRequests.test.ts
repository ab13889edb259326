import { describe, expect, it, vi } from "vitest";
import { makeStore, restoreFinished, timeZoneChanged } from "@/core/store";
import { setTimeZoneOverride } from "@/core/time/zone";
import { recordFetch } from "@/test/apiFixture";
import { memoryStorage, recordingTokenStorage } from "@/test/storeFixture";
import { routeOfHash, startFirstRequests, type FirstRequests } from "./firstRequests";
import { storeSlices } from "./storeSlices";

function newStore(seed: Record<string, string> = {}) {
  const made = makeStore({
    storage: memoryStorage(seed),
    tokenStorage: recordingTokenStorage(),
    slices: storeSlices,
  });
  made.stopApiListeners();
  return made;
}

const bootstrapped = (persistor: ReturnType<typeof newStore>["persistor"]) =>
  vi.waitFor(() => expect(persistor.getState().bootstrapped).toBe(true));

describe("routeOfHash", () => {
  it.each([
    ["#/calendars", "Calendars"],
    ["#/calendars?view=week", "Calendars"],
    ["", "Home"],
    ["#/", "Home"],
    ["#/settings/time-zone", "TimeZone"],
    ["#/events/12", null],
    ["#/nowhere", null],
  ])("%j names %s", (hash, route) => {
    expect(routeOfHash(hash)).toBe(route);
  });
});

describe("the opening page's first requests", () => {
  it("leave once, after the stored preferences are read and the session is known", async () => {
    const { store, persistor } = newStore();
    const calls: string[] = [];
    const requests: FirstRequests = { Calendars: (_dispatch, zone) => void calls.push(zone) };
    startFirstRequests(store, persistor, "#/calendars", requests);
    store.dispatch(restoreFinished("token-1"));
    expect(calls).toEqual([]);
    await bootstrapped(persistor);
    expect(calls).toHaveLength(1);
    store.dispatch(timeZoneChanged("Europe/Madrid"));
    store.dispatch(restoreFinished("token-2"));
    expect(calls).toHaveLength(1);
  });

  it.each([
    ["signed out", "#/calendars", null],
    ["a route without first requests", "#/settings", "token-1"],
  ])("send nothing %s", async (_case, hash, token) => {
    const { store, persistor } = newStore();
    const calls: string[] = [];
    startFirstRequests(store, persistor, hash, { Calendars: (_dispatch, zone) => void calls.push(zone) });
    await bootstrapped(persistor);
    store.dispatch(restoreFinished(token));
    expect(calls).toEqual([]);
  });

  it("ask the calendars page's account count in the display zone the stored preferences name", async () => {
    setTimeZoneOverride(null);
    const sent = recordFetch(() => ({ body: { data: { connected_accounts: 1 } } }));
    const seed = {
      "persist:root": JSON.stringify({ preferences: JSON.stringify({ timeZone: "Asia/Tokyo" }) }),
    };
    const { store, persistor } = newStore(seed);
    startFirstRequests(store, persistor, "#/calendars");
    await bootstrapped(persistor);
    store.dispatch(restoreFinished("token-1"));
    const counts = () => sent.filter((request) => request.path === "me/insights");
    await vi.waitFor(() => expect(counts()).toHaveLength(1));
    expect(counts()[0]).toMatchObject({ query: { tz: "Asia/Tokyo" }, authorization: "Bearer token-1" });
    setTimeZoneOverride(null);
  });
});

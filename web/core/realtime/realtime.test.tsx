import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import type { UnknownAction } from "@reduxjs/toolkit";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { buildAppConfig } from "@/core/config/appConfig";
import { buildProfiles } from "@/core/config/profiles";
import { createI18n } from "@/core/i18n/createI18n";
import { restoreFinished, signedIn, signedOut, userLoaded } from "@/core/store/authSlice";
import { sessionUser, startedStore } from "@/test/storeFixture";
import { realtimeOptions, type RealtimeChannel, type RealtimeClient } from "./client";
import { broadcastNotificationEvent, registerRealtimeHandlers } from "./handlers";
import { hostOfUrl } from "./hostOfUrl";
import { DesktopNotifierContext } from "./notifier";
import { useRealtimeUpdates } from "./useRealtimeUpdates";

// The hook reaches the real-time server only through `createRealtimeClient` and reads only the key of the
// configuration; both are replaced by what each test sets.
const realtime = vi.hoisted(() => ({
  key: "testkey",
  clients: [] as FakeClient[],
  failWith: null as Error | null,
}));

vi.mock("@/core/config", async (original) => {
  const actual = await original<typeof import("@/core/config")>();
  return {
    ...actual,
    appConfig: {
      ...actual.appConfig,
      reverb: {
        ...actual.appConfig.reverb,
        get key() {
          return realtime.key;
        },
      },
    },
  };
});

vi.mock("./client", async (original) => ({
  ...(await original<typeof import("./client")>()),
  createRealtimeClient: (token: string) => {
    if (realtime.failWith) throw realtime.failWith;
    const client = new FakeClient(token);
    realtime.clients.push(client);
    return client;
  },
}));

class FakeChannel implements RealtimeChannel {
  readonly handlers = new Map<string, (payload: unknown) => void>();
  bind(event: string, handler: (payload: unknown) => void) {
    this.handlers.set(event, handler);
  }
  unbind_all() {
    this.handlers.clear();
  }
}

class FakeClient implements RealtimeClient {
  readonly channels = new Map<string, FakeChannel>();
  readonly log: string[] = [];
  constructor(readonly token: string) {}
  subscribe(name: string) {
    this.log.push(`subscribe ${name}`);
    const channel = new FakeChannel();
    this.channels.set(name, channel);
    return channel;
  }
  unsubscribe(name: string) {
    this.log.push(`unsubscribe ${name} (${this.channels.get(name)?.handlers.size ?? 0} handlers left)`);
  }
  disconnect() {
    this.log.push("disconnect");
  }
  /** A message from the server on a channel this client subscribed to. */
  deliver(name: string, event: string, payload: unknown) {
    this.channels.get(name)?.handlers.get(event)?.(payload);
  }
}

describe("hostOfUrl", () => {
  it.each([
    ["ws.tembrio.app", "ws.tembrio.app"],
    ["https://ws.tembrio.app/app/path?x=1", "ws.tembrio.app"],
    ["WSS://Ws.Example.com:6001/", "Ws.Example.com:6001"],
    ["ws.example.com?key=1", "ws.example.com"],
    ["ws.example.com#part", "ws.example.com"],
    ["127.0.0.1", "127.0.0.1"],
    ["h2://not-a-scheme/x", "h2:"],
    ["", ""],
  ])("%s -> %s", (text, host) => {
    expect(hostOfUrl(text)).toBe(host);
  });
});

describe("realtimeOptions", () => {
  it.each([
    ["https", "https://ws.tembrio.app/socket", true, "ws.tembrio.app"],
    ["http", "127.0.0.1", false, "127.0.0.1"],
  ] as const)("over %s", (scheme, host, tls, wsHost) => {
    const config = buildAppConfig({
      ...buildProfiles.release,
      apiUrl: "https://api.example.com/",
      reverb: { host, key: "k", port: 6001, scheme },
    });
    expect(realtimeOptions("tok", config)).toEqual({
      cluster: "",
      wsHost,
      wsPort: 6001,
      wssPort: 6001,
      forceTLS: tls,
      enabledTransports: ["ws", "wss"],
      channelAuthorization: {
        endpoint: "https://api.example.com/api/broadcasting/auth",
        transport: "ajax",
        headers: { Accept: "application/json", Authorization: "Bearer tok" },
      },
    });
  });
});

describe("useRealtimeUpdates", () => {
  beforeEach(() => {
    realtime.key = "testkey";
    realtime.clients.length = 0;
    realtime.failWith = null;
  });
  afterEach(() => vi.restoreAllMocks());

  async function setup() {
    const env = await startedStore();
    const notify = vi.fn();
    const dispatched: UnknownAction[] = [];
    const dispatch = env.store.dispatch;
    vi.spyOn(env.store, "dispatch").mockImplementation(((action: UnknownAction) => {
      dispatched.push(action);
      return dispatch(action);
    }) as typeof env.store.dispatch);
    const i18n = createI18n({ language: "en-US" });
    const wrapper = ({ children }: { children: ReactNode }) => (
      <Provider store={env.store}>
        <I18nextProvider i18n={i18n}>
          <DesktopNotifierContext.Provider value={notify}>{children}</DesktopNotifierContext.Provider>
        </I18nextProvider>
      </Provider>
    );
    const hook = renderHook(() => useRealtimeUpdates(), { wrapper });
    const invalidated = () =>
      dispatched.filter((a) => a.type === "api/invalidateTags").map((a) => a.payload as unknown[]);
    return {
      ...env,
      notify,
      hook,
      invalidated,
      act: (a: UnknownAction) => act(() => void env.store.dispatch(a)),
    };
  }

  it("connects only once a token, the user's record and a key are all there", async () => {
    const { act } = await setup();
    act(restoreFinished("restored-token"));
    expect(realtime.clients).toEqual([]); // offline start: no user record yet

    act(userLoaded(sessionUser({ id: 42 })));
    expect(realtime.clients).toHaveLength(1);
    expect(realtime.clients[0]!.token).toBe("restored-token");
    expect(realtime.clients[0]!.log).toEqual(["subscribe private-users.42"]);
  });

  it("stays off without an application key", async () => {
    realtime.key = "";
    const { act } = await setup();
    act(signedIn({ token: "t", user: sessionUser() }));
    expect(realtime.clients).toEqual([]);
  });

  it("logs a client that cannot be made and goes on without one", async () => {
    realtime.failWith = new Error("no socket");
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const { act } = await setup();
    act(signedIn({ token: "t", user: sessionUser() }));
    expect(error).toHaveBeenCalledWith("Realtime updates unavailable", realtime.failWith);
  });

  it("starts over for another user and disconnects on sign-out and unmount", async () => {
    const { act, hook } = await setup();
    act(signedIn({ token: "first", user: sessionUser({ id: 1 }) }));
    act(signedIn({ token: "second", user: sessionUser({ id: 2 }) }));
    const [first, second] = realtime.clients;
    expect(first!.log).toEqual([
      "subscribe private-users.1",
      "unsubscribe private-users.1 (0 handlers left)",
      "disconnect",
    ]);
    expect(second!.log).toEqual(["subscribe private-users.2"]);

    act(signedOut());
    expect(second!.log.at(-1)).toBe("disconnect");
    act(signedIn({ token: "third", user: sessionUser({ id: 3 }) }));
    hook.unmount();
    expect(realtime.clients[2]!.log).toEqual([
      "subscribe private-users.3",
      "unsubscribe private-users.3 (0 handlers left)",
      "disconnect",
    ]);
  });

  it("refreshes what each message names and raises the notifications it asks for", async () => {
    const { act, notify, invalidated } = await setup();
    act(signedIn({ token: "t", user: sessionUser({ id: 5 }) }));
    const client = realtime.clients[0]!;
    const deliver = (event: string, payload: unknown) => client.deliver("private-users.5", event, payload);

    deliver("calendar.synced", {});
    deliver(broadcastNotificationEvent, { type: "event.changed", title: "Standup", body: "Moved to 10:00" });
    deliver(broadcastNotificationEvent, { type: "booking.created", title: "x", body: "y" });
    deliver("something.else", {});

    expect(invalidated()).toEqual([
      ["BookingLinks", "Bookings", "CalendarAccounts", "Events", "Insights"],
      ["Events", "Insights"],
    ]);
    await vi.waitFor(() => expect(notify).toHaveBeenCalledTimes(1));
    expect(notify.mock.calls).toEqual([["Standup", "Moved to 10:00"]]);
  });

  it("binds the messages an area registered, with the notifier and the language of the moment", async () => {
    const heard: unknown[] = [];
    const unregister = registerRealtimeHandlers(({ notify, t }) => ({
      "area.message": (payload) => {
        heard.push(payload);
        notify(t("common.loading"), "");
      },
    }));
    const { act, notify } = await setup();
    act(signedIn({ token: "t", user: sessionUser({ id: 5 }) }));
    realtime.clients[0]!.deliver("private-users.5", "area.message", { id: 1 });
    unregister();
    act(signedIn({ token: "t2", user: sessionUser({ id: 6 }) }));
    realtime.clients[1]!.deliver("private-users.6", "area.message", { id: 2 });

    expect(heard).toEqual([{ id: 1 }]);
    await vi.waitFor(() => expect(notify).toHaveBeenCalledWith("Loading…", ""));
  });

  it("keeps going when a notification is refused", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const { act, notify } = await setup();
    notify.mockRejectedValue(new Error("refused"));
    act(signedIn({ token: "t", user: sessionUser({ id: 5 }) }));
    const deliver = () =>
      realtime.clients[0]!.deliver("private-users.5", broadcastNotificationEvent, {
        type: "event.changed",
        title: "A",
        body: "B",
      });
    deliver();
    deliver();
    await vi.waitFor(() => expect(error).toHaveBeenCalledTimes(2));
    expect(realtime.clients).toHaveLength(1);
  });
});

import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { i18n } from "@/core/i18n";
import { desktopAlertToggled, userLoaded, type DesktopAlertKey } from "@/core/store";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { sessionUser, startedStore } from "@/test/storeFixture";
import { notificationActionEvent } from "./notifications";
import { firedAlertKeys, useDesktopAlerts } from "./useDesktopAlerts";

// The events query as the engine sees it: data the test sets, and a refetch that answers at once.
const service = vi.hoisted(() => ({
  data: undefined as CalendarEvent[] | undefined,
  fulfilled: 0,
  version: 0,
  refetches: 0,
  args: [] as unknown[],
  listeners: new Set<() => void>(),
  changed() {
    this.version += 1;
    for (const listener of this.listeners) listener();
  },
}));
const voice = vi.hoisted(() => ({ log: [] as string[], failSpeech: false }));

vi.mock("@/calendar", async (importOriginal) => {
  const actual = await importOriginal<typeof import("@/calendar")>();
  const { useSyncExternalStore } = await import("react");
  const subscribe = (listener: () => void) => {
    service.listeners.add(listener);
    return () => service.listeners.delete(listener);
  };
  return {
    ...actual,
    useEventsQuery: (args: unknown, options: unknown) => {
      service.args.push({ args, options });
      useSyncExternalStore(subscribe, () => service.version);
      return {
        data: service.data,
        fulfilledTimeStamp: service.fulfilled,
        refetch: () => {
          service.refetches += 1;
          service.fulfilled = Date.now();
          service.changed();
        },
      };
    },
  };
});
vi.mock("@/extras", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/extras")>()),
  pauseMedia: async () => void voice.log.push("pause"),
  speakAloud: async (text: string, language: string) => {
    voice.log.push(`speak ${language}: ${text}`);
    if (voice.failSpeech) throw new Error("speech_speak is not available in this build");
  },
}));

const at = (iso: string) => new Date(iso).getTime();
const second = 1000;
let bridge: FakeBridge;
let store: Awaited<ReturnType<typeof startedStore>>["store"];

beforeAll(() => setSystemZone("UTC"));

beforeEach(async () => {
  vi.useFakeTimers({ now: at("2026-03-03T09:59:50Z"), toFake: ["setInterval", "clearInterval", "Date"] });
  await setTestLanguage("en-US");
  firedAlertKeys.clear();
  Object.assign(service, { data: undefined, fulfilled: 0, refetches: 0, args: [] });
  voice.log.length = 0;
  voice.failSpeech = false;
  bridge = installFakeBridge();
  bridge.reply("plugin:notification|is_permission_granted", true);
  bridge.reply("plugin:notification|notify", (args: unknown) => {
    voice.log.push(`notify ${JSON.stringify((args as { options: unknown }).options)}`);
    return null;
  });
  ({ store } = await startedStore());
  store.dispatch(
    userLoaded(sessionUser({ notifications: { ...sessionUser().notifications, reminder_minutes: [15] } })),
  );
});
afterEach(() => {
  bridge.uninstall();
  vi.useRealTimers();
});

function wrapper({ children }: { children: ReactNode }) {
  return (
    <Provider store={store}>
      <I18nextProvider i18n={i18n}>{children}</I18nextProvider>
    </Provider>
  );
}

function loaded(events: CalendarEvent[]) {
  service.data = events;
  service.fulfilled = Date.now();
  service.changed();
}

async function tick(times = 1) {
  for (let i = 0; i < times; i += 1) await act(() => vi.advanceTimersByTimeAsync(15 * second));
}

function setSwitch(key: DesktopAlertKey, enabled: boolean) {
  store.dispatch(desktopAlertToggled({ key, enabled }));
}

const notified = () => voice.log.filter((entry) => entry.startsWith("notify"));
const meeting = makeEvent({
  id: 4,
  title: "Design review",
  starts_at: "2026-03-03T10:15:00.000Z",
  ends_at: "2026-03-03T11:00:00.000Z",
  meeting_url: "https://meet.example.com/r",
});

describe("the engine's clock and query", () => {
  it("asks for the events from the hour before this one to 29 days ahead, polled every 5 minutes", () => {
    renderHook(() => useDesktopAlerts(), { wrapper });
    expect(service.args[0]).toEqual({
      args: { start: "2026-03-03T08:00:00.000Z", end: "2026-04-01T09:00:00.000Z" },
      options: { pollingInterval: 300_000, skip: false },
    });
  });

  it("outside the desktop host with reminders off, nothing reads the events, so none are asked for", () => {
    bridge.uninstall();
    setSwitch("reminders", false);
    renderHook(() => useDesktopAlerts(), { wrapper });
    expect(service.args.at(-1)).toMatchObject({ options: { skip: true } });
    bridge = installFakeBridge();
  });

  it("a reminder rings once at the first tick after its instant, with the banner, then not again", async () => {
    const { result } = renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () => loaded([meeting]));
    expect(notified()).toEqual([]);
    await tick(8);
    expect(notified()).toHaveLength(1);
    expect(notified()[0]).toContain(
      '"title":"Design review","body":"Starts in 15 min, at 10:15 AM. Click Join to get in."',
    );
    expect(notified()[0]).toContain('"actionTypeId":"meeting"');
    expect(result.current.banner).toEqual({ event: meeting, joinUrl: "https://meet.example.com/r" });
    expect(result.current.now).toBe(at("2026-03-03T10:01:50Z"));
  });

  it("the banner goes 5 minutes after the start, and dismiss clears it at once", async () => {
    const { result } = renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () =>
      loaded([makeEvent({ ...meeting, starts_at: "2026-03-03T10:00:30.000Z", reminder_minutes: [1] })]),
    );
    await tick(1);
    expect(result.current.banner).not.toBeNull();
    await tick(21); // 10:05:05: still within five minutes of 10:00:30
    expect(result.current.banner).not.toBeNull();
    await tick(2);
    expect(result.current.banner).toBeNull();

    await act(async () =>
      loaded([
        makeEvent({ ...meeting, id: 5, starts_at: "2026-03-03T10:07:00.000Z", reminder_minutes: [1] }),
      ]),
    );
    await tick(1);
    expect(result.current.banner?.event.id).toBe(5);
    act(() => result.current.dismiss());
    expect(result.current.banner).toBeNull();
  });

  it("a tick that comes more than 90 s late is a wake: refetch, then one notice per missed event", async () => {
    const { result } = renderHook(() => useDesktopAlerts(), { wrapper });
    const slept = makeEvent({ ...meeting, id: 6, starts_at: "2026-03-03T10:20:00.000Z", meeting_url: null });
    await act(async () => loaded([slept]));
    await tick(1);
    expect(service.refetches).toBe(0);
    vi.setSystemTime(at("2026-03-03T10:10:00Z")); // asleep from 10:00:05; the 10:05 reminder was missed
    await tick(1);
    expect(service.refetches).toBe(1);
    expect(notified()).toEqual([
      `notify ${JSON.stringify({ title: "Design review", body: "It is at 10:20 AM. We couldn't remind you earlier: your computer was asleep.", id: JSON.parse(notified()[0]!.slice(7)).id })}`,
    ]);
    expect(result.current.banner?.event.id).toBe(6);
    expect(voice.log.filter((e) => e.startsWith("speak"))).toEqual([]);
    await tick(4);
    expect(notified()).toHaveLength(1);
  });
});

describe("switches", () => {
  // Time to leave at 10:00:30, a tick after the reminder of the meeting.
  const trip = makeEvent({
    id: 8,
    title: "Dentist",
    starts_at: "2026-03-03T10:25:30.000Z",
    travel_minutes: 25,
    reminder_minutes: [],
  });

  it.each([
    ["reminders off: nothing rings, but the tray still follows", { reminders: false, speech: true }, []],
    [
      "speech off: no pause even with the music switch on",
      { speech: false, pauseMusic: true },
      ["notify", "notify"],
    ],
    ["speech on: notification, then speech", { speech: true }, ["notify", "speak", "notify", "speak"]],
    [
      "speech and music on: notification, pause, speech; travel is not paused",
      { speech: true, pauseMusic: true },
      ["notify", "pause", "speak", "notify", "speak"],
    ],
  ])("%s", async (_, switches, steps) => {
    for (const [key, on] of Object.entries(switches)) setSwitch(key as DesktopAlertKey, on);
    const { result } = renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () => loaded([meeting, trip]));
    await tick(3);
    expect(voice.log.map((entry) => entry.split(" ")[0])).toEqual(steps);
    expect(result.current.banner !== null).toBe(!("reminders" in switches));
    expect(bridge.calls.filter((c) => c.command === "tray_update")).not.toHaveLength(0);
  });

  it("the spoken texts: in the interface language, the travel one names the way", async () => {
    setSwitch("speech", true);
    renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () => loaded([meeting, trip]));
    await tick(3);
    expect(voice.log.filter((e) => e.startsWith("speak"))).toEqual([
      "speak en-US: Design review starts in 15 minutes.",
      "speak en-US: Time to leave for Dentist. It starts at 10:25 AM, and it takes 25 min to get there.",
    ]);
    expect(notified()[1]).toContain(
      '"title":"Time to leave","body":"“Dentist” at 10:25 AM · 25 min to get there"',
    );
  });

  it("no travel alert when the user turned travel notices off", async () => {
    store.dispatch(
      userLoaded(sessionUser({ notifications: { ...sessionUser().notifications, travel_push: false } })),
    );
    renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () => loaded([trip]));
    await tick(2);
    expect(notified()).toEqual([]);
  });
});

describe("failures", () => {
  it("a missed-reminder notice the desktop refuses brings the main window forward with its banner", async () => {
    bridge.reply("plugin:notification|notify", { reject: "the notification service is not running" });
    const { result } = renderHook(() => useDesktopAlerts(), { wrapper });
    const slept = makeEvent({ ...meeting, id: 6, starts_at: "2026-03-03T10:20:00.000Z", meeting_url: null });
    await act(async () => loaded([slept]));
    await tick(1);
    vi.setSystemTime(at("2026-03-03T10:10:00Z"));
    await tick(1);
    expect(bridge.calls.filter((c) => c.command === "main_window_show")).toHaveLength(1);
    expect(result.current.banner?.event.id).toBe(6);
  });

  it("a refused notification is logged once, not retried, and brings the main window forward with its banner; speech still runs and its failure is logged", async () => {
    setSwitch("speech", true);
    voice.failSpeech = true;
    bridge.reply("plugin:notification|notify", { reject: "the notification service is not running" });
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    const { result } = renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () => loaded([meeting]));
    await tick(6);
    const sends = bridge.calls.filter((c) => c.command === "plugin:notification|notify");
    expect(sends).toHaveLength(1);
    expect(bridge.calls.filter((c) => c.command === "main_window_show")).toHaveLength(1);
    expect(result.current.banner?.event.id).toBe(meeting.id);
    expect(errors.mock.calls.map((call) => call[0])).toEqual([
      "Reminder notification failed",
      "Reading the reminder aloud failed",
    ]);
  });

  it("without permission nothing is sent, and the banner still shows", async () => {
    bridge.reply("plugin:notification|is_permission_granted", false);
    bridge.reply("plugin:notification|request_permission", "denied");
    const { result } = renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () => loaded([meeting]));
    await tick(1);
    expect(bridge.calls.filter((c) => c.command === "plugin:notification|notify")).toEqual([]);
    expect(result.current.banner).not.toBeNull();
  });
});

describe("notification actions", () => {
  it("join opens the meeting through the opener; a click on the reminder opens its event in the main window; others show the main window", async () => {
    renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () => loaded([meeting]));
    await tick(1);
    const id = (
      bridge.calls.find((c) => c.command === "plugin:notification|notify")!.args as {
        options: { id: number };
      }
    ).options.id;
    expect(bridge.calls.find((c) => c.command === "plugin:notification|register_action_types")?.args).toEqual(
      {
        types: [{ id: "meeting", actions: [{ id: "join", title: "Join" }] }],
      },
    );
    expect(bridge.listenerCount(notificationActionEvent)).toBe(1);
    await act(async () => bridge.deliver(notificationActionEvent, { id, actionId: "join" }));
    await act(async () => bridge.deliver(notificationActionEvent, { id, actionId: "default" }));
    await act(async () => bridge.deliver(notificationActionEvent, { id: 1, actionId: "join" }));
    await act(async () => bridge.deliver(notificationActionEvent, { id: 1, actionId: "default" }));
    expect(
      bridge.calls
        .filter((c) => c.command === "plugin:opener|open_url" || c.command === "main_window_show")
        .map((c) => [c.command, c.args]),
    ).toEqual([
      ["plugin:opener|open_url", { url: "https://meet.example.com/r" }],
      ["main_window_show", undefined],
      ["main_window_show", undefined],
      ["main_window_show", undefined],
    ]);
    expect(bridge.emitted).toEqual([
      {
        target: "main",
        event: "surface:navigate",
        payload: { path: `/events/${meeting.id}`, state: { event: meeting } },
      },
    ]);
  });

  it("a language change registers the Spanish button once and keeps one listener; unmount removes it", async () => {
    const { unmount } = renderHook(() => useDesktopAlerts(), { wrapper });
    await act(async () => setTestLanguage("es-MX"));
    const registered = bridge.calls.filter((c) => c.command === "plugin:notification|register_action_types");
    expect(registered.map((c) => JSON.stringify(c.args))).toEqual([
      expect.stringContaining('"title":"Join"'),
      expect.stringContaining('"title":"Unirse"'),
    ]);
    await act(() => Promise.resolve());
    expect(bridge.listenerCount(notificationActionEvent)).toBe(1);
    unmount();
    expect(bridge.listenerCount(notificationActionEvent)).toBe(0);
  });
});

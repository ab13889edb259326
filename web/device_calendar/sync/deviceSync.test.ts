import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { DeviceCalendar, DeviceEvent, DeviceEventsUpload } from "@/device_calendar/api/types";
import { deviceSyncState } from "./deviceSyncState";
import {
  connectThisComputer,
  runDeviceSync,
  singleFlight,
  startDeviceCalendarSync,
  uploadDeviceWindow,
  type DeviceAccount,
  type DeviceSyncEnvironment,
} from "./deviceSync";

const minute = 60_000;
const day = 86_400_000;
const now = Date.parse("2024-05-10T12:00:00.000Z");

function event(calendar: string, begin: number, index = 0): DeviceEvent {
  return {
    all_day: false,
    begin,
    calendar_id: calendar,
    description: null,
    end: begin + minute,
    id: `e${index}:${begin}`,
    location: null,
    title: `Event ${index}`,
  };
}

interface Fake {
  env: DeviceSyncEnvironment;
  uploads: DeviceEventsUpload[];
  calendarUploads: DeviceCalendar[][];
  eventReads: [number, number][];
  ended: number;
}

function fake(
  options: {
    accounts?: DeviceAccount[];
    events?: DeviceEvent[];
    visible?: string[];
    oldest?: number | null;
    access?: boolean;
    supported?: boolean;
  } = {},
): Fake {
  const self = deviceSyncState.installationId();
  const accounts = options.accounts ?? [{ id: 7, provider: "device", paused: false, installation_id: self }];
  const events = options.events ?? [];
  const visible = options.visible ?? ["home"];
  const f: Fake = { uploads: [], calendarUploads: [], eventReads: [], ended: 0 } as unknown as Fake;
  f.env = {
    supported: options.supported ?? true,
    hasAccess: vi.fn(() => Promise.resolve(options.access ?? true)),
    requestAccess: vi.fn(() => Promise.resolve(options.access ?? true)),
    port: {
      calendars: () =>
        Promise.resolve([
          { account_name: null, color: "#0078d7", id: "home", name: "Home" },
          { account_name: null, color: null, id: "work", name: "Work" },
        ]),
      events: (from, to) => {
        f.eventReads.push([from, to]);
        return Promise.resolve(events.filter((e) => e.begin >= from && e.begin < to));
      },
      oldestEventStart: () => Promise.resolve(options.oldest ?? null),
      uploadCalendars: (_id, calendars) => {
        f.calendarUploads.push(calendars);
        return Promise.resolve(calendars.map((c) => ({ id: c.id, visible: visible.includes(c.id) })));
      },
      uploadEvents: (_id, body) => {
        f.uploads.push(body);
        return Promise.resolve({});
      },
    },
    fetchAccounts: () => Promise.resolve(accounts),
    connect: vi.fn(() => Promise.resolve({})),
    passEnded: () => {
      f.ended += 1;
    },
    now: () => now,
    timeZone: () => "Europe/Berlin",
    deviceName: () => "Windows (escritorio)",
  };
  return f;
}

beforeEach(() => {
  localStorage.clear();
  vi.stubEnv("TZ", "Europe/Berlin");
});
afterEach(() => vi.unstubAllEnvs());

describe("device sync state", () => {
  it("keeps the installation id through clear and reads bad numbers as none", () => {
    const id = deviceSyncState.installationId();
    expect(deviceSyncState.installationId()).toBe(id);
    deviceSyncState.setConnected();
    deviceSyncState.setLastSync(5);
    deviceSyncState.setHistoryDone(3);
    deviceSyncState.clear(3);
    expect([
      deviceSyncState.isConnected(),
      deviceSyncState.lastSync(),
      deviceSyncState.historyDone(3),
    ]).toEqual([false, 0, false]);
    expect(deviceSyncState.installationId()).toBe(id);
    localStorage.setItem("tembrio.phone-calendar.last_sync", "soon");
    expect(deviceSyncState.lastSync()).toBe(0);
  });

  it("treats a storage that throws as empty and ignores failed writes", () => {
    const get = vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    const set = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("full");
    });
    expect(deviceSyncState.isConnected()).toBe(false);
    expect(() => deviceSyncState.setConnected()).not.toThrow();
    expect(deviceSyncState.installationId()).toMatch(/^[0-9a-f-]{36}$/);
    get.mockRestore();
    set.mockRestore();
  });
});

describe("a pass", () => {
  it.each([
    { name: "unsupported", supported: false, connected: true, access: true },
    { name: "not connected", supported: true, connected: false, access: true },
    { name: "no access", supported: true, connected: true, access: false },
  ])("does nothing when $name", async ({ supported, connected, access }) => {
    if (connected) deviceSyncState.setConnected();
    const f = fake({ supported, access });
    await runDeviceSync(f.env, true);
    expect([f.calendarUploads.length, f.uploads.length, f.ended]).toEqual([0, 0, 0]);
    expect(f.env.hasAccess).toHaveBeenCalledTimes(supported && connected ? 1 : 0);
  });

  it.each([
    { last: now - 10 * minute, force: false, runs: false },
    { last: now - 10 * minute, force: true, runs: true },
    { last: now - 15 * minute, force: false, runs: true },
    { last: now + 60 * minute, force: false, runs: true }, // clock set back
  ])("throttles: last sync $last forced $force runs $runs", async ({ last, force, runs }) => {
    deviceSyncState.setConnected();
    deviceSyncState.setLastSync(last);
    const f = fake();
    await runDeviceSync(f.env, force);
    expect(f.calendarUploads.length).toBe(runs ? 1 : 0);
  });

  it("forgets the connection when the service lists no account of this installation", async () => {
    deviceSyncState.setConnected();
    deviceSyncState.setLastSync(1);
    const id = deviceSyncState.installationId();
    const f = fake({ accounts: [{ id: 1, provider: "device", paused: false, installation_id: "other" }] });
    await runDeviceSync(f.env, true);
    expect([
      deviceSyncState.isConnected(),
      deviceSyncState.lastSync(),
      deviceSyncState.installationId(),
    ]).toEqual([false, 0, id]);
    expect(f.calendarUploads).toEqual([]);
  });

  it("uploads nothing for a paused account yet records the pass", async () => {
    deviceSyncState.setConnected();
    const id = deviceSyncState.installationId();
    const f = fake({ accounts: [{ id: 7, provider: "device", paused: true, installation_id: id }] });
    await runDeviceSync(f.env, true);
    expect([f.calendarUploads.length, f.uploads.length, f.ended]).toEqual([0, 0, 1]);
    expect(deviceSyncState.lastSync()).toBe(now);
    expect(deviceSyncState.historyDone(7)).toBe(false);
  });

  it("uploads only the calendar list when none is visible", async () => {
    deviceSyncState.setConnected();
    const f = fake({ visible: [] });
    await runDeviceSync(f.env, true);
    expect([f.calendarUploads.length, f.uploads.length]).toEqual([1, 0]);
  });

  it("with the history done, spans 30 days back to the same date in two years, by local months", async () => {
    deviceSyncState.setConnected();
    deviceSyncState.setHistoryDone(7);
    const f = fake({ events: [event("home", now), event("work", now + minute)] });
    await runDeviceSync(f.env, true);
    const windows = f.uploads.map((u) => [u.from, u.to]);
    expect(windows[0]).toEqual([new Date(now - 30 * day).toISOString(), "2024-04-30T22:00:00.000Z"]);
    expect(windows[1]?.[0]).toBe("2024-04-30T22:00:00.000Z");
    expect(windows.at(-1)?.[1]).toBe("2026-05-09T22:00:00.000Z");
    expect(windows).toHaveLength(26);
    const withEvents = f.uploads.filter((u) => u.events.length > 0);
    expect(withEvents.map((u) => u.events.map((e) => e.calendar_id))).toEqual([["home"]]);
    expect(f.uploads.every((u) => u.calendar_ids.join() === "home" && u.timezone === "Europe/Berlin")).toBe(
      true,
    );
    expect(deviceSyncState.lastSync()).toBe(now);
  });

  it("the first time starts at the oldest event and marks the history done", async () => {
    deviceSyncState.setConnected();
    const oldest = Date.parse("2020-03-15T08:00:00.000Z");
    const f = fake({ oldest });
    await runDeviceSync(f.env, true);
    expect(f.uploads[0]?.from).toBe("2020-03-15T08:00:00.000Z");
    expect(deviceSyncState.historyDone(7)).toBe(true);
  });

  it("a pass that fails part-way records neither the pass nor the history", async () => {
    deviceSyncState.setConnected();
    const f = fake();
    let sent = 0;
    f.env.port.uploadEvents = () =>
      ++sent === 3 ? Promise.reject(new Error("offline")) : Promise.resolve({});
    await expect(runDeviceSync(f.env, true)).rejects.toThrow("offline");
    expect([deviceSyncState.lastSync(), deviceSyncState.historyDone(7), f.ended]).toEqual([0, false, 0]);
  });
});

describe("window halving", () => {
  const may = { from: Date.parse("2024-05-01T00:00:00.000Z"), to: Date.parse("2024-06-01T00:00:00.000Z") };

  it("halves a month of 2,500 events until every part holds at most 1000", async () => {
    const events = Array.from({ length: 2500 }, (_, i) =>
      event("home", may.from + Math.floor((i * (may.to - may.from)) / 2500), i),
    );
    const f = fake({ events });
    await uploadDeviceWindow(f.env.port, 7, may, ["home"], "UTC");
    const sizes = f.uploads.map((u) => u.events.length);
    expect(sizes.every((n) => n <= 1000)).toBe(true);
    expect(sizes.reduce((a, b) => a + b, 0)).toBe(2500);
    expect(f.uploads.map((u) => u.from)[0]).toBe(new Date(may.from).toISOString());
    expect(f.uploads.at(-1)?.to).toBe(new Date(may.to).toISOString());
    expect(f.uploads).toHaveLength(4); // quarters of 625
  });

  it("sends the first 1000 of 1,200 events inside one hour", async () => {
    const hour = { from: may.from, to: may.from + 3_600_000 };
    const events = Array.from({ length: 1200 }, (_, i) => event("home", hour.from + i, i));
    const f = fake({ events });
    await uploadDeviceWindow(f.env.port, 7, hour, ["home"], "UTC");
    expect(f.uploads).toHaveLength(1);
    expect(f.uploads[0]?.events).toHaveLength(1000);
    expect(f.uploads[0]?.events[999]?.id).toBe(`e999:${hour.from + 999}`);
  });
});

describe("single flight", () => {
  function gate() {
    let open!: () => void;
    const promise = new Promise<void>((resolve) => (open = resolve));
    return { promise, open };
  }

  it("shares a running pass and runs one forced pass after a normal one", async () => {
    const gates = [gate(), gate()];
    const runs: boolean[] = [];
    const run = singleFlight((_env: null, force: boolean) => {
      runs.push(force);
      return gates[runs.length - 1]!.promise;
    });
    const first = run(null);
    const second = run(null);
    expect(second).toBe(first);
    const forced = run(null, true);
    const forcedAgain = run(null, true);
    expect(forcedAgain).toBe(forced);
    gates[0]!.open();
    await first;
    await vi.waitFor(() => expect(runs).toEqual([false, true]));
    gates[1]!.open();
    await forced;
    expect(runs).toEqual([false, true]);
  });

  it("a forced call during a forced pass shares it", async () => {
    const g = gate();
    let calls = 0;
    const run = singleFlight((_env: null, _force: boolean) => {
      calls += 1;
      return g.promise;
    });
    const a = run(null, true);
    expect(run(null, true)).toBe(a);
    g.open();
    await a;
    expect(calls).toBe(1);
  });
});

describe("connecting and triggers", () => {
  it("answers false without asking the service when access is refused or unsupported", async () => {
    for (const options of [{ access: false }, { supported: false }]) {
      const f = fake(options);
      const sync = vi.fn(() => Promise.resolve());
      await expect(connectThisComputer(f.env, sync)).resolves.toBe(false);
      expect(f.env.connect).not.toHaveBeenCalled();
      expect(sync).not.toHaveBeenCalled();
      expect(deviceSyncState.isConnected()).toBe(false);
    }
  });

  it("connects with the installation and the device name, then forces a pass", async () => {
    const f = fake();
    const sync = vi.fn(() => Promise.resolve());
    await expect(connectThisComputer(f.env, sync)).resolves.toBe(true);
    expect(f.env.connect).toHaveBeenCalledWith({
      installation_id: deviceSyncState.installationId(),
      name: "Windows (escritorio)",
    });
    expect(sync).toHaveBeenCalledWith(true);
    expect(deviceSyncState.isConnected()).toBe(true);
  });

  it("runs at start, on focus and on becoming visible until removed; failures are only logged", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const sync = vi.fn(() => Promise.reject(new Error("offline")));
    const settled = vi.fn();
    const stop = startDeviceCalendarSync({ supported: true }, sync, settled);
    window.dispatchEvent(new Event("focus"));
    document.dispatchEvent(new Event("visibilitychange"));
    expect(sync).toHaveBeenCalledTimes(3);
    stop();
    window.dispatchEvent(new Event("focus"));
    expect(sync).toHaveBeenCalledTimes(3);
    await vi.waitFor(() => expect(settled).toHaveBeenCalledTimes(3));
    expect(warn).toHaveBeenCalledWith("Computer calendar sync failed", expect.any(Error));
    expect(startDeviceCalendarSync({ supported: false }, sync)).toBeTypeOf("function");
    expect(sync).toHaveBeenCalledTimes(3);
    warn.mockRestore();
  });
});

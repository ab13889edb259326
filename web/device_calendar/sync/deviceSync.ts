// One upload pass of this computer's calendars, the single flight that shares it, connecting this
// computer and the triggers that start passes (start, focus, becoming visible; throttled, never timed).
import type { DeviceCalendar, DeviceEvent, DeviceEventsUpload } from "@/device_calendar/api/types";
import type { DeviceCalendarBridge } from "./native";
import { deviceSyncState } from "./deviceSyncState";
import {
  deviceSyncInterval,
  deviceUploadLimit,
  historyFloorDays,
  monthWindows,
  oneDay,
  sameDateYearsLater,
  smallestHalvedWindow,
  toUpload,
  yearsAhead,
  isoInstant,
  type TimeWindow,
} from "./windows";

export interface DeviceAccount {
  id: number;
  provider: string;
  paused: boolean;
  installation_id?: string;
}

/** What a pass reads from the host and sends to the service; failures reject. */
export interface DeviceSyncPort extends DeviceCalendarBridge {
  uploadCalendars(
    accountId: number,
    calendars: DeviceCalendar[],
  ): Promise<{ id: number | string; visible: boolean }[]>;
  uploadEvents(accountId: number, body: DeviceEventsUpload): Promise<unknown>;
}

/** Everything a pass depends on beyond the port, so tests can vary each. */
export interface DeviceSyncEnvironment {
  supported: boolean;
  hasAccess(): Promise<boolean>;
  requestAccess(): Promise<boolean>;
  port: DeviceSyncPort;
  /** The service's accounts, fetched afresh. */
  fetchAccounts(): Promise<DeviceAccount[]>;
  connect(body: { installation_id: string; name: string }): Promise<unknown>;
  /** Refreshes what shows accounts and events once a pass has ended. */
  passEnded(): void;
  now(): number;
  timeZone(): string;
  deviceName(): string;
}

export function isThisDevice(account: { provider: string; installation_id?: string }): boolean {
  return account.provider === "device" && account.installation_id === deviceSyncState.installationId();
}

export function forgetDeviceSync(accountId: number): void {
  deviceSyncState.clear(accountId);
}

export async function uploadDeviceWindow(
  port: DeviceSyncPort,
  accountId: number,
  window: TimeWindow,
  visibleIds: string[],
  timezone: string,
): Promise<void> {
  const visible = new Set(visibleIds);
  const events: DeviceEvent[] = (await port.events(window.from, window.to)).filter((e) =>
    visible.has(e.calendar_id),
  );
  if (events.length > deviceUploadLimit && window.to - window.from > smallestHalvedWindow) {
    const mid = Math.floor((window.from + window.to) / 2);
    await uploadDeviceWindow(port, accountId, { from: window.from, to: mid }, visibleIds, timezone);
    await uploadDeviceWindow(port, accountId, { from: mid, to: window.to }, visibleIds, timezone);
    return;
  }
  await port.uploadEvents(accountId, {
    calendar_ids: visibleIds,
    events: events.slice(0, deviceUploadLimit).map(toUpload),
    from: isoInstant(window.from),
    to: isoInstant(window.to),
    timezone,
  });
}

/** Uploads the calendar list and the visible calendars' events; true once the history is uploaded. */
export async function syncDeviceAccount(
  port: DeviceSyncPort,
  account: DeviceAccount,
  historyDone: boolean,
  now: number,
  timezone: string,
): Promise<boolean> {
  if (account.paused) return historyDone;
  const calendars = await port.calendars();
  const answered = await port.uploadCalendars(account.id, calendars);
  const visibleIds = answered.filter((c) => c.visible).map((c) => String(c.id));
  if (visibleIds.length === 0) return historyDone;
  const floor = now - historyFloorDays * oneDay;
  let start = floor;
  if (!historyDone) {
    const oldest = await port.oldestEventStart();
    if (oldest !== null && oldest < floor) start = oldest;
  }
  const end = sameDateYearsLater(now, yearsAhead);
  for (const window of monthWindows(start, end)) {
    await uploadDeviceWindow(port, account.id, window, visibleIds, timezone);
  }
  return true;
}

export async function runDeviceSync(env: DeviceSyncEnvironment, force: boolean): Promise<void> {
  if (!env.supported || !deviceSyncState.isConnected() || !(await env.hasAccess())) return;
  // A last pass in the future (the clock was set back) does not hold passes off.
  const since = env.now() - deviceSyncState.lastSync();
  if (!force && since >= 0 && since < deviceSyncInterval) return;
  const accounts = await env.fetchAccounts();
  const account = accounts.find(isThisDevice);
  if (!account) {
    deviceSyncState.clear();
    return;
  }
  const done = await syncDeviceAccount(
    env.port,
    account,
    deviceSyncState.historyDone(account.id),
    env.now(),
    env.timeZone(),
  );
  if (done) deviceSyncState.setHistoryDone(account.id);
  deviceSyncState.setLastSync(env.now());
  env.passEnded();
}

/**
 * One pass at a time; callers during a pass share it. A forced call that arrives during a pass that was
 * not forced runs one forced pass after it, so a sync the user asked for is never swallowed.
 */
export function singleFlight<E>(
  run: (env: E, force: boolean) => Promise<void>,
): (env: E, force?: boolean) => Promise<void> {
  let running: { promise: Promise<void>; forced: boolean } | null = null;
  let followUp: Promise<void> | null = null;
  const start = (env: E, force: boolean): Promise<void> => {
    const promise = run(env, force).finally(() => {
      if (running?.promise === promise) running = null;
    });
    running = { promise, forced: force };
    return promise;
  };
  return (env, force = false) => {
    if (!running) return start(env, force);
    if (!force || running.forced) return running.promise;
    followUp ??= running.promise
      .then(
        () => undefined,
        () => undefined,
      )
      .then(() => {
        followUp = null;
        return running ? running.promise : start(env, true);
      });
    return followUp;
  };
}

export async function connectThisComputer(
  env: DeviceSyncEnvironment,
  sync: (force?: boolean) => Promise<void>,
): Promise<boolean> {
  if (!env.supported || !(await env.requestAccess())) return false;
  await env.connect({ installation_id: deviceSyncState.installationId(), name: env.deviceName() });
  deviceSyncState.setConnected();
  await sync(true);
  return true;
}

/** Runs a pass now and whenever the window gains focus or becomes visible; returns the remover. */
export function startDeviceCalendarSync(
  env: Pick<DeviceSyncEnvironment, "supported">,
  sync: (force?: boolean) => Promise<void>,
  onSettled?: () => void,
): () => void {
  if (!env.supported) return () => {};
  const run = () => {
    void sync(false)
      .catch((error: unknown) => console.warn("Computer calendar sync failed", error))
      .finally(() => onSettled?.());
  };
  const onVisibility = () => {
    if (document.visibilityState === "visible") run();
  };
  run();
  window.addEventListener("focus", run);
  document.addEventListener("visibilitychange", onVisibility);
  return () => {
    window.removeEventListener("focus", run);
    document.removeEventListener("visibilitychange", onVisibility);
  };
}

// Thin wrappers over the host's device calendar commands. Outside the desktop host, or on a platform
// whose host has no appointment store, nothing is ever invoked.
import { invoke, isDesktopHost } from "@/core/host";
import type { DeviceCalendar, DeviceEvent } from "@/device_calendar/api/types";

export const deviceCalendarSupported: boolean =
  isDesktopHost() && typeof navigator !== "undefined" && /Mac|Windows/.test(navigator.userAgent);

export async function hasDeviceCalendarAccess(): Promise<boolean> {
  if (!deviceCalendarSupported) return false;
  const status = await invoke<string>("device_calendar_status");
  return status.kind === "ok" && status.value === "granted";
}

export async function requestDeviceCalendarAccess(): Promise<boolean> {
  if (!deviceCalendarSupported) return false;
  const granted = await invoke<boolean>("device_calendar_request_access");
  return granted.kind === "ok" && granted.value === true;
}

/** Records the user's withdrawal in the host, so no read happens until the user allows access again. */
export async function withdrawDeviceCalendarAccess(): Promise<void> {
  if (!deviceCalendarSupported) return;
  const reply = await invoke<null>("device_calendar_withdraw_access");
  if (reply.kind === "error") throw new Error(reply.error);
}

async function read<T>(command: string, args?: Record<string, unknown>): Promise<T> {
  if (!deviceCalendarSupported) throw new Error(`${command} is not available here`);
  const reply = await invoke<T>(command, args);
  if (reply.kind === "error") throw new Error(reply.error);
  if (reply.kind === "skipped") throw new Error(`${command} is not available here`);
  return reply.value;
}

export interface DeviceCalendarBridge {
  calendars(): Promise<DeviceCalendar[]>;
  events(from: number, to: number): Promise<DeviceEvent[]>;
  oldestEventStart(): Promise<number | null>;
}

export const deviceCalendarBridge: DeviceCalendarBridge = {
  calendars: () => read<DeviceCalendar[]>("device_calendar_calendars"),
  events: (from, to) => read<DeviceEvent[]>("device_calendar_events", { from, to }),
  oldestEventStart: () => read<number | null>("device_calendar_oldest_event_start"),
};

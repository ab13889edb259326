// The upload loop bound to the program: the host's commands, the service's endpoints through the store,
// the clock and the system zone.
import { api } from "@/core/api/api";
import { deviceName } from "@/core/format";
import type { AppDispatch } from "@/core/store";
import { systemTimeZone } from "@/core/time";
import { accountChangeTags, calendarAccountChangesApi, calendarAccountsApi } from "@/accounts";
import { deviceCalendarApi } from "@/device_calendar/api/uploads";
import {
  connectThisComputer as connectWith,
  runDeviceSync,
  singleFlight,
  startDeviceCalendarSync as startWith,
  type DeviceSyncEnvironment,
  type DeviceSyncPort,
} from "./deviceSync";
import {
  deviceCalendarBridge,
  deviceCalendarSupported,
  hasDeviceCalendarAccess,
  requestDeviceCalendarAccess,
} from "./native";

export function deviceSyncPort(dispatch: AppDispatch): DeviceSyncPort {
  return {
    ...deviceCalendarBridge,
    uploadCalendars: (id, calendars) =>
      dispatch(deviceCalendarApi.endpoints.uploadDeviceCalendars.initiate({ id, calendars })).unwrap(),
    uploadEvents: (id, body) =>
      dispatch(deviceCalendarApi.endpoints.uploadDeviceEvents.initiate({ id, ...body })).unwrap(),
  };
}

function environment(dispatch: AppDispatch): DeviceSyncEnvironment {
  return {
    supported: deviceCalendarSupported,
    hasAccess: hasDeviceCalendarAccess,
    requestAccess: requestDeviceCalendarAccess,
    port: deviceSyncPort(dispatch),
    fetchAccounts: () =>
      dispatch(
        calendarAccountsApi.endpoints.calendarAccounts.initiate(undefined, {
          forceRefetch: true,
          subscribe: false,
        }),
      ).unwrap(),
    connect: (body) =>
      dispatch(calendarAccountChangesApi.endpoints.connectDeviceCalendar.initiate(body)).unwrap(),
    passEnded: () => {
      dispatch(api.util.invalidateTags([...accountChangeTags]));
    },
    now: () => Date.now(),
    timeZone: systemTimeZone,
    deviceName: () => deviceName(),
  };
}

const flight = singleFlight(runDeviceSync);

export function syncDeviceCalendar(dispatch: AppDispatch, force = false): Promise<void> {
  return flight(environment(dispatch), force);
}

export function connectThisComputer(dispatch: AppDispatch): Promise<boolean> {
  return connectWith(environment(dispatch), (force) => syncDeviceCalendar(dispatch, force));
}

export function startDeviceCalendarSync(dispatch: AppDispatch, onSettled?: () => void): () => void {
  return startWith({ supported: deviceCalendarSupported }, () => syncDeviceCalendar(dispatch), onSettled);
}

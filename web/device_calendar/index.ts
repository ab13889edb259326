// The device calendar area's rules door: the upload of this computer's calendars and events. The
// provider and the connect button the accounts page needs: "@/device_calendar/ui".
export * from "./api/uploads";
export type * from "./api/types";
export {
  deviceCalendarBridge,
  deviceCalendarSupported,
  hasDeviceCalendarAccess,
  requestDeviceCalendarAccess,
} from "./sync/native";
export { deviceSyncState } from "./sync/deviceSyncState";
export { forgetDeviceSync, isThisDevice } from "./sync/deviceSync";
export {
  connectThisComputer,
  deviceSyncPort,
  startDeviceCalendarSync,
  syncDeviceCalendar,
} from "./sync/liveSync";

// The device calendar area's door: the upload of this computer's calendars and events, and what the
// accounts page needs of it.
export * from "./api/uploads";
export type * from "./api/types";
export { DeviceCalendarProvider, ConnectComputerButton } from "./DeviceCalendarProvider";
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

// What the accounts page needs from this computer's own calendars. Until the device calendar arrives the
// page runs without it: no computer button, and every device account belongs to another device.
import { createContext, useContext, type ComponentType } from "react";

export interface ConnectComputerButtonProps {
  /** A browser connection is starting, so no other connection may. */
  isDisabled: boolean;
}

export interface DeviceCalendarSeam {
  /** The account this computer uploads, which it alone can sync. */
  isThisDevice(account: { provider: string; installation_id?: string }): boolean;
  /** A forced upload of this computer's calendars; rejects with the request's error. */
  syncThisDevice(): Promise<void>;
  /** Drops this computer's upload state, so a later connection starts afresh. */
  forgetDeviceSync(accountId: number): void;
  /** Withdraws this program's access to the computer's calendars; a later connection asks first. */
  withdrawThisDevice(): Promise<void>;
  /** The connect button for this computer's calendars, shown when the device supports them. */
  ConnectComputerButton: ComponentType<ConnectComputerButtonProps> | null;
}

export const noDeviceCalendar: DeviceCalendarSeam = {
  isThisDevice: () => false,
  syncThisDevice: () => Promise.resolve(),
  forgetDeviceSync: () => {},
  withdrawThisDevice: () => Promise.resolve(),
  ConnectComputerButton: null,
};

export const DeviceCalendarContext = createContext<DeviceCalendarSeam>(noDeviceCalendar);

export function useDeviceCalendarSeam(): DeviceCalendarSeam {
  return useContext(DeviceCalendarContext);
}

// Calendar accounts: the accounts page, its cards and connect dialogs, and the account models every area reads.
export { AccountsPage } from "./AccountsPage";
export { CalendarAccountCard } from "./CalendarAccountCard";
export { AccountCalendarsList } from "./AccountCalendarsList";
export { ColorChoice, type ColorChoiceProps } from "./ColorChoice";
export { ConnectAccountButtons } from "./ConnectAccountButtons";
export { ICloudConnectDialog } from "./ICloudConnectDialog";
export { IcsConnectDialog } from "./IcsConnectDialog";
export { useConnectProvider, type ConnectProvider } from "./useConnectProvider";
export {
  DeviceCalendarContext,
  noDeviceCalendar,
  type ConnectComputerButtonProps,
  type DeviceCalendarSeam,
} from "./deviceSeam";
export { ProviderIcon } from "./ProviderIcon";
export { RequestErrorLine } from "./RequestErrorLine";
export * from "./model/palette";
export * from "./model/connectSchemas";
export * from "./model/status";
export * from "./model/reconnect";

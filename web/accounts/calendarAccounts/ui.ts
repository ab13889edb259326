import { lazyPage } from "@/core/ui";
export { CalendarAccountCard } from "./CalendarAccountCard";
export { AccountCalendarsList } from "./AccountCalendarsList";
export { ColorChoice, type ColorChoiceProps } from "./ColorChoice";
export { ConnectAccountButtons } from "./ConnectAccountButtons";
export { ICloudConnectDialog } from "./ICloudConnectDialog";
export { IcsConnectDialog } from "./IcsConnectDialog";
export {
  DeviceCalendarContext,
  noDeviceCalendar,
  type ConnectComputerButtonProps,
  type DeviceCalendarSeam,
} from "./deviceSeam";
export { ProviderIcon } from "./ProviderIcon";
export { RequestErrorLine, requestErrorText } from "./RequestErrorLine";

// Route pages load when first shown.
export const AccountsPage = lazyPage(() => import("./AccountsPage"), "AccountsPage");

// The device_calendar area's pages and components; its models, rules and requests are behind "@/device_calendar".
export { DeviceCalendarProvider, ConnectComputerButton } from "./DeviceCalendarProvider";

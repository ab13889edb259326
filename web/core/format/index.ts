// Shared formatters in the interface language, and the names the program shows for devices and providers.
export { formatDate, formatDuration, formatNumber, formatTime } from "@/core/time/format";
export { deviceName } from "./deviceName";
export { providerDisplayName, providerLabels } from "./providers";

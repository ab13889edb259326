// Shared formatters in the interface language, and the names the program shows for devices and providers.
export {
  formatAmount,
  formatDate,
  formatDateInText,
  formatDuration,
  formatHours,
  formatMoment,
  formatNumber,
  formatTime,
  type AmountUnit,
} from "@/core/time/format";
export { deviceName } from "./deviceName";
export { providerDisplayName, providerLabels } from "./providers";

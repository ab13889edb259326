import { i18n } from "@/core/i18n/i18n";

export const providerLabels: Readonly<Record<string, string>> = { google: "Google", microsoft: "Outlook" };

/** A provider's name as the user knows it; the device calendar's label is the caller's to choose. */
export function providerDisplayName(provider: string, deviceLabel: string): string {
  switch (provider) {
    case "device":
      return deviceLabel;
    case "ics":
      return i18n.t("accounts.ics.provider");
    case "icloud":
      return "iCloud";
    default:
      return providerLabels[provider] ?? provider;
  }
}

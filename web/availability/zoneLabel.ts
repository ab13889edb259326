// The recipient zones the dialog offers, each named by its city and its offset.
import { formatGmtOffset, selectableTimeZones, zoneCityName } from "@/core/time";

/** The offsets shown are those of the moment the application loaded. */
const appLoadedAt = Date.now();

/** "Mexico City, GMT-06:00". */
export function availabilityZoneLabel(zone: string, at: number = appLoadedAt): string {
  return `${zoneCityName(zone)}, ${formatGmtOffset(zone, at)}`;
}

/** Every zone this web view knows, with `current` added when the list lacks it (a plain "UTC"). */
export function recipientZones(current: string): string[] {
  const zones = selectableTimeZones();
  return zones.includes(current) ? zones : [current, ...zones];
}

// The zone list as the time-zone page shows it: which names this web view can show, the search, and the
// two lines of a zone's row.
import { isKnownTimeZone } from "./zone";
import { timeZoneNames } from "./timeZoneNames";

/** The names this web view's date library knows; a name it lacks is left out rather than failing. */
export function selectableTimeZones(): string[] {
  return timeZoneNames.filter(isKnownTimeZone);
}

/** Accents and letter case ignored, underscores read as blanks; the area and its slashes stay. */
function fold(text: string): string {
  return text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/_/g, " ");
}

export function filterTimeZones(query: string, names: readonly string[] = selectableTimeZones()): string[] {
  const folded = fold(query.trim());
  if (folded === "") return [...names];
  return names.filter((name) => fold(name).includes(folded));
}

/** "America/Argentina/Buenos_Aires" → "Buenos Aires". */
export function zoneCityName(zone: string): string {
  return zone.slice(zone.lastIndexOf("/") + 1).replace(/_/g, " ");
}

/** "America/Argentina/Buenos_Aires" → "America"; "" for "UTC". */
export function zoneRegionName(zone: string): string {
  const slash = zone.indexOf("/");
  return slash < 0 ? "" : zone.slice(0, slash);
}

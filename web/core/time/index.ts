export * from "./zone";
export * from "./format";
export { filterTimeZones, selectableTimeZones, zoneCityName, zoneRegionName } from "./zoneList";
export { timeZoneNames } from "./timeZoneNames";

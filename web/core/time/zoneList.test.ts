import { describe, expect, it } from "vitest";
import { timeZoneNames } from "./timeZoneNames";
import { filterTimeZones, zoneCityName, zoneRegionName } from "./zoneList";

describe("filterTimeZones", () => {
  it.each([
    ["", 477],
    ["   ", 477],
  ])("lists every zone for %j", (query, count) => {
    expect(filterTimeZones(query)).toEqual(timeZoneNames);
    expect(filterTimeZones(query)).toHaveLength(count);
  });

  it("reads one underscore as a blank: exactly the names with an underscore", () => {
    expect(filterTimeZones("_")).toEqual(timeZoneNames.filter((name) => name.includes("_")));
  });

  it.each(["mexico city", "méxico_city", "MEXICO_CITY", "  Mexico City ", "méxico city"])(
    "finds America/Mexico_City for %j",
    (query) => {
      expect(filterTimeZones(query)).toContain("America/Mexico_City");
    },
  );

  it("lists a whole area for its name and a slash, and nothing else", () => {
    const europe = filterTimeZones("europe/");
    expect(europe).toEqual(timeZoneNames.filter((name) => name.startsWith("Europe/")));
    expect(europe.length).toBeGreaterThan(50);
  });

  it("matches anywhere in the name and keeps the list order", () => {
    expect(filterTimeZones("aires")).toEqual(["America/Argentina/Buenos_Aires", "America/Buenos_Aires"]);
    expect(filterTimeZones("zzz")).toEqual([]);
  });
});

describe("zone rows", () => {
  it.each([
    ["America/Argentina/Buenos_Aires", "Buenos Aires", "America"],
    ["America/Mexico_City", "Mexico City", "America"],
    ["Asia/Kolkata", "Kolkata", "Asia"],
    ["UTC", "UTC", ""],
  ])("%s is %j in %j", (zone, city, region) => {
    expect(zoneCityName(zone)).toBe(city);
    expect(zoneRegionName(zone)).toBe(region);
  });
});

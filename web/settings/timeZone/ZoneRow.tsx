import { formatGmtOffset } from "@/core/time";
import { zoneCityName, zoneRegionName } from "@/core/time";

/** A zone's city, then its offset now and its region; drawn afresh, so it follows daylight saving. */
export function ZoneRow({ zone }: { zone: string }) {
  const region = zoneRegionName(zone);
  return (
    <span className="flex min-w-0 flex-col text-left">
      <span className="truncate font-medium">{zoneCityName(zone)}</span>
      <span className="text-sm text-muted tabular-nums">
        ({formatGmtOffset(zone)}){region !== "" && ` ${region}`}
      </span>
    </span>
  );
}

import { selectTimeZone, useAppSelector } from "@/core/store";
import { isKnownTimeZone, systemTimeZone } from "@/core/time";

export interface ZoneOverride {
  /** The override in effect, or null when the device zone shows. */
  override: string | null;
  /** The zone whose row is shown: the override, else the device zone. */
  shown: string;
  /** A stored override this web view does not know, which shows the device zone instead. */
  unavailable: string | null;
}

export function useZoneOverride(): ZoneOverride {
  const stored = useAppSelector(selectTimeZone);
  const known = stored !== null && isKnownTimeZone(stored);
  const override = known ? stored : null;
  return {
    override,
    shown: override ?? systemTimeZone(),
    unavailable: stored !== null && !known ? stored : null,
  };
}

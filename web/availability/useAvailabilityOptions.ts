import { useCallback, useRef, useState } from "react";
import {
  optionsToStore,
  readAvailabilityOptions,
  writeAvailabilityOptions,
  type AvailabilityOptions,
} from "./options";

/** The options as edited, read from storage once; every change stores the whole object again. */
export function useAvailabilityOptions() {
  const [options, setOptions] = useState(() => readAvailabilityOptions(localStorage));
  const lastStored = useRef(options);
  const latest = useRef(options);
  const update = useCallback((change: Partial<AvailabilityOptions>) => {
    const next = { ...latest.current, ...change };
    latest.current = next;
    setOptions(next);
    lastStored.current = optionsToStore(next, lastStored.current);
    writeAvailabilityOptions(localStorage, lastStored.current);
  }, []);
  return [options, update] as const;
}

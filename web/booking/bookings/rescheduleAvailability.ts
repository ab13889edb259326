// Whether the service offers rescheduling: once it answered 404, no card offers it again until the page
// is loaded anew. One flag for the whole web view.
import { useSyncExternalStore } from "react";

let unavailable = false;
const listeners = new Set<() => void>();

export function markRescheduleUnavailable(): void {
  if (unavailable) return;
  unavailable = true;
  for (const listener of listeners) listener();
}

export function useRescheduleUnavailable(): boolean {
  return useSyncExternalStore(
    (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    () => unavailable,
  );
}

// The count of polls waiting for the user's confirmation, shown beside the side bar's invitations entry.
// The area that knows the polls publishes it from its part of the signed-in frame; the shell knows no area.
import { useSyncExternalStore } from "react";

let readyCount = 0;
const listeners = new Set<() => void>();

export function publishReadyInvitations(count: number): void {
  if (count === readyCount) return;
  readyCount = count;
  for (const listener of listeners) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useReadyInvitations(): number {
  return useSyncExternalStore(subscribe, () => readyCount);
}

// The commands run last from the palette, most recent first, kept in this window's local storage.

export const recentCommandsKey = "tembrio.paletteRecent";
export const recentCommandsLimit = 5;

export function pushRecentCommand(recent: readonly string[], id: string): string[] {
  return [id, ...recent.filter((other) => other !== id)].slice(0, recentCommandsLimit);
}

/** Absent, unreadable or odd values read as no history; items that are not text are dropped. */
export function readRecentCommands(storage: Storage = localStorage): string[] {
  try {
    const parsed: unknown = JSON.parse(storage.getItem(recentCommandsKey) ?? "[]");
    if (!Array.isArray(parsed)) return [];
    return parsed.filter((item): item is string => typeof item === "string").slice(0, recentCommandsLimit);
  } catch {
    return [];
  }
}

/** A storage that refuses (full, disabled) only loses the history. */
export function saveRecentCommands(recent: readonly string[], storage: Storage = localStorage): void {
  try {
    storage.setItem(recentCommandsKey, JSON.stringify(recent));
  } catch {
    // nothing to do: the palette works without its history
  }
}

// This computer's upload bookkeeping in the shared local storage: every window reads the same keys and
// they survive restarts. A read that throws counts as no value; a write that throws is ignored.
const prefix = "tembrio.phone-calendar.";

function read(key: string): string | null {
  try {
    return localStorage.getItem(prefix + key);
  } catch {
    return null;
  }
}

function write(key: string, value: string): void {
  try {
    localStorage.setItem(prefix + key, value);
  } catch {
    // storage full or refused: the next pass works from what is there
  }
}

function remove(key: string): void {
  try {
    localStorage.removeItem(prefix + key);
  } catch {
    // nothing to undo
  }
}

const historyKey = (accountId: number) => `history_done:${accountId}`;

export const deviceSyncState = {
  isConnected: (): boolean => read("connected") === "1",
  setConnected: (): void => write("connected", "1"),
  /** End of the last completed pass, 0 when there was none (or the stored text is not a number). */
  lastSync(): number {
    const value = Number(read("last_sync") ?? "");
    return Number.isFinite(value) ? value : 0;
  },
  setLastSync: (ms: number): void => write("last_sync", String(ms)),
  historyDone: (accountId: number): boolean => read(historyKey(accountId)) === "1",
  setHistoryDone: (accountId: number): void => write(historyKey(accountId), "1"),
  installationId(): string {
    const stored = read("installation_id");
    if (stored) return stored;
    const created = crypto.randomUUID();
    write("installation_id", created);
    return created;
  },
  /** Forgets the connection; the installation id stays. */
  clear(accountId?: number): void {
    remove("connected");
    remove("last_sync");
    if (accountId !== undefined) remove(historyKey(accountId));
  },
};

// What a card's status line says about an account's sync.

export type AccountStatus =
  | { kind: "feedStopped" }
  | { kind: "needsReconnect" }
  | { kind: "syncedAt"; at: string }
  | { kind: "syncing" };

export interface AccountSyncState {
  provider: string;
  sync_error: boolean;
  last_synced_at: string | null;
}

export function accountStatus(account: AccountSyncState): AccountStatus {
  if (account.sync_error)
    return account.provider === "ics" ? { kind: "feedStopped" } : { kind: "needsReconnect" };
  if (account.last_synced_at !== null) return { kind: "syncedAt", at: account.last_synced_at };
  return { kind: "syncing" };
}

// Which providers and accounts may take changes.

/** Events of these providers cannot be moved, edited or deleted, and their accounts take no new events. */
export function isReadOnlyProvider(provider: string): boolean {
  return provider === "device" || provider === "ics";
}

/**
 * Whether the user may move, edit or delete this event: not one of a read-only provider, nor a block a
 * blocking rule holds for a meeting (the rule would make it again as it was).
 */
export function isChangeableEvent(event: {
  account: { provider: string };
  block_source_id?: number | null;
}): boolean {
  return !isReadOnlyProvider(event.account.provider) && (event.block_source_id ?? null) === null;
}

/** The fields of a calendar account that decide whether it takes new events. */
export interface AccountWriteState {
  provider: string;
  paused: boolean;
  sync_error: boolean;
}

/** Accounts offered for new events and for copying a shared event. */
export function writableAccounts<A extends AccountWriteState>(accounts: readonly A[]): A[] {
  return accounts.filter((a) => !a.paused && !a.sync_error && !isReadOnlyProvider(a.provider));
}

import type { Storage } from "redux-persist";
import { makeStore, type StoreSlices } from "@/core/store";
import type { TokenStorage, TokenStorageResult } from "@/core/session/tokenStorage";
import type { SessionUser } from "@/core/session/types";

/** A signed-in user as the service reports one; a test names only what it cares about. */
export function sessionUser(overrides: Partial<SessionUser> = {}): SessionUser {
  return {
    id: 1,
    name: "Ana",
    email: "ana@example.com",
    phone: null,
    handle: null,
    avatar_url: null,
    has_password: true,
    notifications: { reminder_minutes: [10], briefing_push: false, briefing_email: false },
    ...overrides,
  };
}

/** In-memory persistence storage, seeded with what a previous run would have written. */
export function memoryStorage(seed: Record<string, string> = {}): Storage & { data: Map<string, string> } {
  const data = new Map(Object.entries(seed));
  return {
    data,
    getItem: (key: string) => Promise.resolve(data.get(key) ?? null),
    setItem: (key: string, value: string) => Promise.resolve(void data.set(key, value)),
    removeItem: (key: string) => Promise.resolve(void data.delete(key)),
  };
}

export function recordingTokenStorage(stored: string | null = null): TokenStorage & { log: string[] } {
  const log: string[] = [];
  const ok: TokenStorageResult = { ok: true };
  return {
    log,
    save: (token) => Promise.resolve(void log.push(`save:${token}`)).then(() => ok),
    read: () => Promise.resolve(void log.push("read")).then(() => ({ ok: true as const, token: stored })),
    clear: () => Promise.resolve(void log.push("clear")).then(() => ok),
  };
}

/**
 * A store whose persisted record has been read back, as the persistence gate waits for. Pages' tests give
 * it the areas' slices the program registers (`storeSlices` of the assembly); core's own tests need none.
 */
export async function startedStore(seed: Record<string, string> = {}, slices: StoreSlices = {}) {
  const storage = memoryStorage(seed);
  const tokens = recordingTokenStorage();
  const made = makeStore({ storage, tokenStorage: tokens, slices });
  await new Promise<void>((resolve) => {
    const check = () => made.persistor.getState().bootstrapped && resolve();
    made.persistor.subscribe(check);
    check();
  });
  made.stopApiListeners();
  return { ...made, storage, tokens };
}

import { invoke, isDesktopHost } from "@/core/host";

// Where the API token lives between starts: the host's credential store inside the desktop host, the
// tab's session storage in a plain browser (gone with the tab, never in local storage).

export const sessionTokenKey = "quorvel.api-token";

export type TokenStorageResult = { ok: true } | { ok: false; error: string };
/** A read tells "no token" (null) apart from a store that failed. */
export type TokenReadResult = { ok: true; token: string | null } | { ok: false; error: string };

export interface TokenStorage {
  save(token: string): Promise<TokenStorageResult>;
  read(): Promise<TokenReadResult>;
  clear(): Promise<TokenStorageResult>;
}

function browserResult(action: () => void): Promise<TokenStorageResult> {
  try {
    action();
    return Promise.resolve({ ok: true });
  } catch (error) {
    return Promise.resolve({ ok: false, error: error instanceof Error ? error.message : String(error) });
  }
}

async function hostCommand(command: string, args?: Record<string, unknown>): Promise<TokenStorageResult> {
  const result = await invoke(command, args);
  return result.kind === "error" ? { ok: false, error: result.error } : { ok: true };
}

async function hostRead(): Promise<TokenReadResult> {
  const result = await invoke<unknown>("secure_token_read");
  if (result.kind === "error") return { ok: false, error: result.error };
  if (result.kind === "skipped") return { ok: true, token: null };
  // The host answers a JSON string or null; anything else is no usable token.
  return { ok: true, token: typeof result.value === "string" ? result.value : null };
}

function browserRead(): TokenReadResult {
  try {
    return { ok: true, token: sessionStorage.getItem(sessionTokenKey) };
  } catch (error) {
    return { ok: false, error: error instanceof Error ? error.message : String(error) };
  }
}

/** The same read as `tokenStorage.read`, answered at once where the storage allows it (in a browser). */
export function readTokenNow(): TokenReadResult | Promise<TokenReadResult> {
  return isDesktopHost() ? hostRead() : browserRead();
}

export const tokenStorage: TokenStorage = {
  save(token) {
    if (isDesktopHost()) return hostCommand("secure_token_save", { token });
    return browserResult(() => sessionStorage.setItem(sessionTokenKey, token));
  },
  read() {
    return Promise.resolve(readTokenNow());
  },
  clear() {
    if (isDesktopHost()) return hostCommand("secure_token_clear");
    return browserResult(() => sessionStorage.removeItem(sessionTokenKey));
  },
};

/** The name the session code uses for the same storage. */
export const tokenStore: TokenStorage = tokenStorage;

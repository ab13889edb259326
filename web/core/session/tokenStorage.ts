import { invoke, isDesktopHost } from "../host";

// Where the API token lives between starts: the host's credential store inside the desktop host, the
// tab's session storage in a plain browser (gone with the tab, never in local storage).

export const sessionTokenKey = "quorvel.api-token";

export type TokenStorageResult = { ok: true } | { ok: false; error: string };

export interface TokenStorage {
  save(token: string): Promise<TokenStorageResult>;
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

export const tokenStorage: TokenStorage = {
  save(token) {
    if (isDesktopHost()) return hostCommand("secure_token_save", { token });
    return browserResult(() => sessionStorage.setItem(sessionTokenKey, token));
  },
  clear() {
    if (isDesktopHost()) return hostCommand("secure_token_clear");
    return browserResult(() => sessionStorage.removeItem(sessionTokenKey));
  },
};

import { invoke, isDesktopHost, listen, type HostResult } from "@/core/host";

/** The host's handle of an update a check found (a host resource, freed with "plugin:resources|close"). */
export interface UpdateHandle {
  rid: number;
  version: string;
  currentVersion: string;
  date: string | null;
  body: string;
}

/** One progress message of an installation, as the host sends it on the installation's channel. */
export type InstallProgress =
  | { event: "Started"; data: { contentLength?: number } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

/** The handle found by the last check; each check replaces it. */
let pendingUpdate: UpdateHandle | null = null;
let nextChannel = 1;

/** Updates are checked and installed only inside the desktop host. */
export const updaterEnabled = (): boolean => isDesktopHost();

/** A host answer as a value; a failure throws its text; outside the host nothing is sent and null comes back. */
function valueOf<T>(result: HostResult<T>): T | null {
  if (result.kind === "error") throw new Error(result.error);
  return result.kind === "ok" ? result.value : null;
}

function isUpdateHandle(value: unknown): value is UpdateHandle {
  return typeof value === "object" && value !== null && typeof (value as { rid?: unknown }).rid === "number";
}

async function askForUpdate(): Promise<UpdateHandle | null> {
  const answer = valueOf(await invoke("plugin:updater|check", {}));
  return isUpdateHandle(answer) ? answer : null;
}

/** Frees a handle on the host; a handle that is already gone is no loss. */
function release(handle: UpdateHandle): void {
  void invoke("plugin:resources|close", { rid: handle.rid });
}

/** The running program's version, or null outside the host or when it cannot be read. */
export async function readAppVersion(): Promise<string | null> {
  if (!isDesktopHost()) return null;
  const result = await invoke<unknown>("plugin:app|version");
  return result.kind === "ok" && typeof result.value === "string" ? result.value : null;
}

/** Runs the check and keeps what it found for the installation. */
export async function checkForUpdate(): Promise<"available" | "none"> {
  const found = await askForUpdate();
  const previous = pendingUpdate;
  pendingUpdate = found;
  if (previous && previous.rid !== found?.rid) release(previous);
  return found ? "available" : "none";
}

/**
 * The percent a progress message brings, or null while the total is unknown; `state` carries the total
 * and the bytes received between messages.
 */
export function progressStep(
  state: { total: number; received: number },
  message: InstallProgress,
): number | null | undefined {
  if (message.event === "Started") {
    state.total = message.data.contentLength ?? 0;
    return state.total > 0 ? 0 : null;
  }
  if (message.event === "Progress") {
    state.received += message.data.chunkLength;
    return state.total > 0 ? Math.min(100, Math.round((state.received / state.total) * 100)) : null;
  }
  return undefined; // "Finished" changes nothing shown
}

/**
 * Installs the update the last check found (or, with none kept, one a fresh check finds), reporting the
 * download's progress, and restarts the program into it.
 */
export async function installUpdate(
  onProgress: (percent: number | null) => void,
): Promise<"none" | "updating"> {
  const kept = pendingUpdate;
  const update = kept ?? (await askForUpdate());
  if (!update) return "none";
  const state = { total: 0, received: 0 };
  const channel = `updater://progress/${nextChannel++}`;
  const listening = valueOf(
    await listen<InstallProgress>(channel, (message) => {
      const percent = progressStep(state, message.payload);
      if (percent !== undefined) onProgress(percent);
    }),
  );
  try {
    valueOf(await invoke("plugin:updater|download_and_install", { rid: update.rid, onEvent: channel }));
  } finally {
    if (listening) void listening().catch(() => {});
    if (!kept) release(update);
  }
  valueOf(await invoke("plugin:process|restart"));
  return "updating";
}

import { hostBridge, type HostEvent, type InvokeArgs, type Unlisten } from "./bridge";

/**
 * Outcome of a call across the bridge. Outside the desktop host nothing is sent and the call is
 * "skipped", so callers decide their browser fallback explicitly instead of catching a missing bridge.
 */
export type HostResult<T> =
  | { readonly kind: "ok"; readonly value: T }
  | { readonly kind: "error"; readonly error: string }
  | { readonly kind: "skipped" };

const skipped = { kind: "skipped" } as const;

/** The host replies with an error string; anything else is turned into readable text. */
export function hostErrorText(reason: unknown): string {
  if (typeof reason === "string") return reason;
  if (reason instanceof Error) return reason.message;
  try {
    return JSON.stringify(reason) ?? String(reason);
  } catch {
    return String(reason);
  }
}

async function settle<T>(call: () => Promise<T>): Promise<HostResult<T>> {
  try {
    return { kind: "ok", value: await call() };
  } catch (reason) {
    return { kind: "error", error: hostErrorText(reason) };
  }
}

/** Calls a native or framework command; the reply's shape is the caller's to check. */
export function invoke<T = unknown>(command: string, args?: InvokeArgs): Promise<HostResult<T>> {
  const bridge = hostBridge();
  if (!bridge) return Promise.resolve(skipped);
  return settle(() => bridge.invoke(command, args) as Promise<T>);
}

export function emit(event: string, payload?: unknown): Promise<HostResult<void>> {
  const bridge = hostBridge();
  if (!bridge) return Promise.resolve(skipped);
  return settle(() => bridge.emit(event, payload));
}

export function emitTo(target: string, event: string, payload?: unknown): Promise<HostResult<void>> {
  const bridge = hostBridge();
  if (!bridge) return Promise.resolve(skipped);
  return settle(() => bridge.emitTo(target, event, payload));
}

const noUnlisten: Unlisten = () => Promise.resolve();

/**
 * Listens to a host or cross-window event. Resolves with the function that removes the listener; outside
 * the host, or when the host refuses the listener, that function does nothing.
 */
export async function listen<T = unknown>(
  event: string,
  handler: (event: HostEvent<T>) => void,
): Promise<HostResult<Unlisten>> {
  const bridge = hostBridge();
  if (!bridge) return { kind: "skipped" };
  return settle(() => bridge.listen(event, handler as (event: HostEvent) => void));
}

/**
 * For effects: listens until the returned function is called, also when that happens before the host has
 * answered. A refused listener is reported to `onError`.
 */
export function listenUntilDisposed<T = unknown>(
  event: string,
  handler: (event: HostEvent<T>) => void,
  onError?: (error: string) => void,
): () => void {
  let disposed = false;
  let unlisten: Unlisten | null = null;
  void listen(event, handler).then((result) => {
    if (result.kind === "error") onError?.(result.error);
    if (result.kind !== "ok") return;
    if (disposed) void result.value();
    else unlisten = result.value;
  });
  return () => {
    disposed = true;
    if (unlisten) void unlisten();
    unlisten = null;
  };
}

/** The label of this page's window ("main", "agenda", "widget-3"); "main" in a plain browser tab. */
export function windowLabel(): string {
  return hostBridge()?.windowLabel ?? "main";
}

export { noUnlisten };

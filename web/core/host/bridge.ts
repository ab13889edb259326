// The page-side bridge that the desktop host installs before the page's own scripts run. Its presence on
// the global object is the one test for "inside the desktop host".

export interface HostEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

export type InvokeArgs = Record<string, unknown> | Uint8Array | ArrayBuffer;
export type Unlisten = () => Promise<void>;

export interface HostBridge {
  invoke(command: string, args?: InvokeArgs): Promise<unknown>;
  listen(event: string, handler: (event: HostEvent) => void): Promise<Unlisten>;
  emit(event: string, payload?: unknown): Promise<void>;
  emitTo(target: string, event: string, payload?: unknown): Promise<void>;
  readonly windowLabel: string;
}

declare global {
  interface Window {
    __FW_IPC__?: HostBridge;
  }
}

export function hostBridge(): HostBridge | undefined {
  return typeof window === "undefined" ? undefined : window.__FW_IPC__;
}

export function isDesktopHost(): boolean {
  return hostBridge() !== undefined;
}

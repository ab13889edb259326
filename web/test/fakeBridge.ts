import type { HostBridge, HostEvent, InvokeArgs, Unlisten } from "@/core/host/bridge";

export interface RecordedCall {
  command: string;
  args: InvokeArgs | undefined;
}

export interface RecordedEmit {
  target: string | null;
  event: string;
  payload: unknown;
}

/** A scripted reply: a value to resolve with, or `{ reject }` to fail with that error value. */
export type ScriptedReply = unknown | { reject: unknown } | ((args: InvokeArgs | undefined) => unknown);

export interface FakeBridge {
  readonly calls: RecordedCall[];
  readonly emitted: RecordedEmit[];
  /** Sets the reply of every later call to `command`; unscripted commands resolve with null. */
  reply(command: string, reply: ScriptedReply): void;
  /** Delivers an event to the page's listeners as the host would. */
  deliver(event: string, payload?: unknown): void;
  listenerCount(event: string): number;
  uninstall(): void;
}

function isRejection(reply: unknown): reply is { reject: unknown } {
  return typeof reply === "object" && reply !== null && "reject" in reply;
}

/** Installs a recording `__FW_IPC__` on the window, so code under test sees a desktop host. */
export function installFakeBridge(options: { windowLabel?: string } = {}): FakeBridge {
  const calls: RecordedCall[] = [];
  const emitted: RecordedEmit[] = [];
  const replies = new Map<string, ScriptedReply>();
  const listeners = new Map<string, Set<(event: HostEvent) => void>>();
  let nextId = 1;

  const bridge: HostBridge = {
    windowLabel: options.windowLabel ?? "main",
    invoke(command, args) {
      calls.push({ command, args });
      const reply = replies.get(command);
      if (typeof reply === "function") {
        return Promise.resolve().then(() => (reply as (a: InvokeArgs | undefined) => unknown)(args));
      }
      if (isRejection(reply)) return Promise.reject(reply.reject);
      return Promise.resolve(reply ?? null);
    },
    listen(event, handler) {
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      const unlisten: Unlisten = () => {
        set.delete(handler);
        return Promise.resolve();
      };
      return Promise.resolve(unlisten);
    },
    emit(event, payload) {
      emitted.push({ target: null, event, payload });
      return Promise.resolve();
    },
    emitTo(target, event, payload) {
      emitted.push({ target, event, payload });
      return Promise.resolve();
    },
  };

  const previous = window.__FW_IPC__;
  window.__FW_IPC__ = bridge;

  return {
    calls,
    emitted,
    reply(command, reply) {
      replies.set(command, reply);
    },
    deliver(event, payload = null) {
      for (const handler of listeners.get(event) ?? []) handler({ event, id: nextId++, payload });
    },
    listenerCount(event) {
      return listeners.get(event)?.size ?? 0;
    },
    uninstall() {
      if (previous) window.__FW_IPC__ = previous;
      else delete window.__FW_IPC__;
    },
  };
}

// A publish/subscribe channel that keeps what arrives while nobody listens, for the next listener.

export interface BufferedChannel<T> {
  push(item: T): void;
  /** Hands the handler what was buffered, in order, then every later item; returns the remover. */
  subscribe(handler: (item: T) => void): () => void;
}

export const bufferedItemLimit = 20;

export function createBufferedChannel<T>(limit = bufferedItemLimit): BufferedChannel<T> {
  const subscribers = new Set<(item: T) => void>();
  let buffer: T[] = [];
  return {
    push(item) {
      if (subscribers.size === 0) {
        buffer.push(item);
        if (buffer.length > limit) buffer = buffer.slice(buffer.length - limit);
        return;
      }
      for (const handler of [...subscribers]) handler(item);
    },
    subscribe(handler) {
      subscribers.add(handler);
      const waiting = buffer;
      buffer = [];
      for (const item of waiting) handler(item);
      return () => void subscribers.delete(handler);
    },
  };
}

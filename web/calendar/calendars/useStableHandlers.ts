import { useLayoutEffect, useRef, useState } from "react";

type Handler = (...args: never[]) => void;

/**
 * Functions of fixed identity that call the latest of `handlers` (the same keys on every render): a
 * memoized child handed them renders again only when its data changes, not whenever its parent builds new
 * arrow functions.
 */
export function useStableHandlers<T extends Record<string, Handler>>(handlers: T): T {
  const latest = useRef(handlers);
  useLayoutEffect(() => {
    latest.current = handlers;
  });
  const [stable] = useState(() => {
    const calls: Record<string, (...args: unknown[]) => void> = {};
    for (const key of Object.keys(handlers))
      calls[key] = (...args) => (latest.current[key] as (...args: unknown[]) => void)(...args);
    // Each key of `handlers` holds a function of the same arguments calling its latest value.
    return calls as unknown as T;
  });
  return stable;
}

import { useEffect, useState } from "react";

/** The current time, refreshed every `intervalMs` and, when asked, whenever the window gains focus. */
export function useNow(intervalMs: number, refreshOnFocus = false): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const tick = () => setNow(new Date());
    const timer = setInterval(tick, intervalMs);
    if (refreshOnFocus) window.addEventListener("focus", tick);
    return () => {
      clearInterval(timer);
      window.removeEventListener("focus", tick);
    };
  }, [intervalMs, refreshOnFocus]);
  return now;
}

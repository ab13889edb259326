// A system colour scheme the test decides: window.matchMedia answers the dark-scheme query from it and
// tells its listeners when `set` changes it. Restored with the test's other mocks.
import { vi } from "vitest";

export function setFakeColorScheme(dark: boolean) {
  let matches = dark;
  const listeners = new Set<() => void>();
  vi.spyOn(window, "matchMedia").mockImplementation(
    (query: string) =>
      ({
        get matches() {
          return query.includes("dark") ? matches : false;
        },
        media: query,
        onchange: null,
        addEventListener: (_type: string, listener: () => void) => void listeners.add(listener),
        removeEventListener: (_type: string, listener: () => void) => void listeners.delete(listener),
        addListener: () => {},
        removeListener: () => {},
        dispatchEvent: () => false,
      }) as unknown as MediaQueryList,
  );
  return {
    set(next: boolean) {
      matches = next;
      for (const listener of listeners) listener();
    },
  };
}

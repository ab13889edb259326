import { lazy, type ComponentType, type LazyExoticComponent } from "react";

/**
 * A page whose module is loaded the first time it is shown, so the start's bundle carries only what the
 * first page draws. `name` is the page's export in that module.
 */
export function lazyPage<
  M extends { [key in K]: ComponentType<P> },
  K extends keyof M & string,
  P extends object,
>(load: () => Promise<M>, name: K): LazyExoticComponent<M[K]> {
  return lazy(async () => ({ default: (await load())[name] }));
}

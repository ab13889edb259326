import { lazy, type ComponentType, type LazyExoticComponent } from "react";

type Page<C> = ComponentType<C extends ComponentType<infer P> ? P : never>;

/**
 * A page whose module is loaded the first time it is shown, so the start's bundle carries only what the
 * first page draws. `name` is the page's export in that module; the page keeps its own props.
 */
export function lazyPage<M extends { [key in K]: ComponentType<never> }, K extends keyof M & string>(
  load: () => Promise<M>,
  name: K,
): LazyExoticComponent<Page<M[K]>> {
  return lazy(async () => ({ default: (await load())[name] as Page<M[K]> }));
}

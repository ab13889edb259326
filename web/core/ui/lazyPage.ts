import { createElement, useEffect, useState, type ComponentType } from "react";
import { LoadFailedCard } from "./LoadFailedCard";

type PropsOf<C> = C extends ComponentType<infer P> ? P : never;
type Page<C> = ComponentType<PropsOf<C>>;

/**
 * A page whose module is loaded the first time it is shown, so the start's bundle carries only what the
 * first page draws. `name` is the page's export in that module; the page keeps its own props. Until the
 * module has run the page draws nothing (it comes from the program's own files, so briefly); a module that
 * fails to load says so, with a retry. Plain state rather than a suspending component: the renderer holds
 * a suspended part back for up to 300 ms after its placeholder shows, longer than the module takes.
 */
export function lazyPage<M extends { [key in K]: ComponentType<never> }, K extends keyof M & string>(
  load: () => Promise<M>,
  name: K,
): Page<M[K]> {
  type Loaded = { page: Page<M[K]> } | { failed: true };
  let loaded: Loaded | undefined;
  let loading: Promise<Loaded> | undefined;
  const start = () =>
    (loading ??= load().then(
      (module) => (loaded = { page: module[name] as Page<M[K]> }),
      () => (loaded = { failed: true }),
    ));

  function LazyPage(props: PropsOf<M[K]>) {
    const [shown, setShown] = useState(loaded);
    if (!shown) void start();
    useEffect(() => {
      if (shown) return;
      let live = true;
      void start().then((done) => live && setShown(done));
      return () => {
        live = false;
      };
    }, [shown]);
    if (!shown) return null;
    // A module that did not load says so; the window's new load fetches it afresh.
    if ("failed" in shown) return createElement(LoadFailedCard, { onRetry: () => window.location.reload() });
    return createElement(shown.page as ComponentType<object>, props as object);
  }
  LazyPage.displayName = `Lazy(${name})`;
  return LazyPage as Page<M[K]>;
}

import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { appConfig } from "@/core/config";
import { invoke, isDesktopHost } from "@/core/host";
import type { RestoreStart } from "@/core/session/restoreSession";
import { startSessionRestore } from "@/core/session/useSessionRestore";
import { buildAppMenu } from "@/core/shell/appMenu";
import { startDeepLinks } from "@/import";
import { currentSurface } from "./currentSurface";
import { MainRoot } from "./MainRoot";
import { prepareSurfacePage } from "./pagePreparation";
import { sharedStore } from "./store";
import { SurfaceRoot } from "./SurfaceRoot";

/**
 * What runs when the bundle is evaluated, after configuration, translations and the store are set up.
 * `start` is the token read the bundle's first module started; the session restore takes it over.
 */
export function appEntry(start: RestoreStart): void {
  const surface = currentSurface;
  document.title = appConfig.appName;

  if (surface.kind === "main") {
    // Both are cosmetic: a host that refuses them still shows a working page.
    void buildAppMenu(appConfig.appName).catch(() => {});
    if (isDesktopHost()) void invoke("plugin:window|set_title", { title: appConfig.appName });
    // Only the main window collects links: it is the one that acts on them.
    startDeepLinks();
  }
  prepareSurfacePage(surface, document);
  // The token read and the session request need no rendered page: they run while React draws.
  startSessionRestore(sharedStore.dispatch, start);

  const container = document.getElementById("root");
  if (!container) return;
  createRoot(container).render(
    <StrictMode>{surface.kind === "main" ? <MainRoot /> : <SurfaceRoot surface={surface} />}</StrictMode>,
  );
}

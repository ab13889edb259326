export { appEntry } from "./appEntry";
export { currentSurface } from "./currentSurface";
export { MainRoot } from "./MainRoot";
export { makePageTransparent, prepareSurfacePage, restrictContextMenu } from "./pagePreparation";
export { parseSurface } from "./parseSurface";
export type { Surface } from "./parseSurface";
export { SurfaceApp } from "./SurfaceApp";
export { SurfaceRoot } from "./SurfaceRoot";

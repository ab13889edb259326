import { parseSurface, type Surface } from "./parseSurface";

/** Decided once at load: the main window's routes change the fragment later, never the surface. */
export const currentSurface: Surface = parseSurface(window.location.hash);

import { createContext } from "react";
import type { DesktopNotify } from "./handlers";

/**
 * How the main window shows a desktop notification. The program's assembly hands in the alert engine's
 * notifier; without one (a page under test, a window that shows none) nothing is shown.
 */
export const DesktopNotifierContext = createContext<DesktopNotify>(() => {});

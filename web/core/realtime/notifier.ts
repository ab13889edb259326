import { createContext } from "react";
import type { DesktopNotify } from "./handlers";

/**
 * How the main window shows a desktop notification, handed in by the program's assembly. Without one
 * (tests, a window that shows none) the real-time updates only refresh.
 */
export const DesktopNotifierContext = createContext<DesktopNotify>(() => undefined);

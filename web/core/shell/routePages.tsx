import type { ComponentType } from "react";
import type { RouteKey } from "./routes";

/**
 * The page component of each route. An area that lands adds its page here; routes without one show a
 * placeholder inside the shell.
 */
export const routePages: Partial<Record<RouteKey, ComponentType>> = {};

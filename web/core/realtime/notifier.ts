import { createContext } from "react";
import { invoke, isDesktopHost } from "@/core/host";
import type { DesktopNotify } from "./handlers";

/**
 * A plain notification through the host's notification plugin, after asking for the permission when it
 * has not been granted. Outside the desktop host, or without the permission, nothing is shown; a refused
 * send rejects with the host's error.
 */
export async function notifyThroughHost(title: string, body: string): Promise<void> {
  if (!isDesktopHost()) return;
  const granted = await invoke<boolean>("plugin:notification|is_permission_granted");
  if (granted.kind !== "ok" || granted.value !== true) {
    const asked = await invoke<string>("plugin:notification|request_permission");
    if (asked.kind !== "ok" || asked.value !== "granted") return;
  }
  const sent = await invoke("plugin:notification|notify", { options: { title, body } });
  if (sent.kind === "error") throw new Error(sent.error);
}

/**
 * How the main window shows a desktop notification: the program's assembly may hand in its own; by default
 * the host's plugin is asked directly.
 */
export const DesktopNotifierContext = createContext<DesktopNotify>(notifyThroughHost);

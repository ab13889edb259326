import { isDesktopHost } from "./bridge";
import { invoke, windowLabel } from "./native";

export type OpenUrlResult =
  { kind: "opened" } | { kind: "refused"; reason: "invalid" | "scheme" } | { kind: "failed"; error: string };

const everyWindowSchemes = new Set(["http:", "https:", "mailto:", "tel:"]);
const mainWindowSchemes = new Set(["webcal:"]);

/**
 * Only web, mail and phone addresses (and calendar subscriptions from the main window) leave the program:
 * addresses come from other people's events and invitations, and any other scheme could start a local
 * handler.
 */
export function externalUrlScheme(url: string, window: string): "ok" | "invalid" | "scheme" {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return "invalid";
  }
  const scheme = parsed.protocol.toLowerCase();
  if (everyWindowSchemes.has(scheme)) return "ok";
  if (mainWindowSchemes.has(scheme) && window === "main") return "ok";
  return "scheme";
}

/**
 * Opens an address in the system's handler. Inside the desktop host only the host's opener is used: a
 * window opened by the web view itself would load a remote page inside the program.
 */
export async function openExternalUrl(url: string): Promise<OpenUrlResult> {
  const check = externalUrlScheme(url, windowLabel());
  if (check !== "ok") return { kind: "refused", reason: check };
  if (isDesktopHost()) {
    const result = await invoke("plugin:opener|open_url", { url });
    if (result.kind === "error") {
      console.error("Opening a link failed:", result.error);
      return { kind: "failed", error: result.error };
    }
    return { kind: "opened" };
  }
  const opened = window.open(url, "_blank", "noopener");
  // With "noopener" browsers answer null even when the tab opened, so there is nothing more to check.
  void opened;
  return { kind: "opened" };
}

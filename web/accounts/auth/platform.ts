// The two shared helpers the sign-in pages need from the platform: the computer's name as the service
// lists it, and opening an address in the system browser.
import { invoke } from "../../core/host";

export function deviceName(userAgent: string = navigator.userAgent): string {
  const platform = userAgent.includes("Mac") ? "Mac" : userAgent.includes("Windows") ? "Windows" : "Desktop";
  return `${platform} (escritorio)`;
}

/**
 * Inside the desktop host the framework's opener hands the address to the system browser; a plain
 * browser tab opens it in a new window. A refused opener is an error for the caller to report.
 */
export async function openExternalUrl(url: string): Promise<void> {
  const result = await invoke("plugin:opener|open_url", { url });
  if (result.kind === "ok") return;
  if (result.kind === "error") throw new Error(result.error);
  window.open(url, "_blank", "noopener");
}

export const providerLabels: Readonly<Record<string, string>> = { google: "Google", microsoft: "Outlook" };

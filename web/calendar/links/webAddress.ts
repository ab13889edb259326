// Join and open-at-provider addresses come from other people's events, so only web addresses leave the
// program from here; anything else is refused before it reaches the system's handlers.
import { openExternalUrl, type OpenUrlResult } from "@/core/host";

export function isWebAddress(url: string): boolean {
  try {
    const { protocol } = new URL(url);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

export async function openEventLink(url: string): Promise<OpenUrlResult> {
  if (!isWebAddress(url)) return { kind: "refused", reason: "scheme" };
  return openExternalUrl(url);
}

// The next-event wallpaper's calls to the host, and the key that decides when the image is made again.

import { invoke, isDesktopHost } from "@/core/host";

export interface WallpaperContent {
  label: string;
  title: string;
  when: string | null;
}

export const wallpaperSupported =
  isDesktopHost() && typeof navigator !== "undefined" && /Mac|Windows/.test(navigator.userAgent);

async function call(command: string, args?: Uint8Array): Promise<void> {
  if (!wallpaperSupported) return;
  const result = await invoke(command, args);
  if (result.kind === "error") throw new Error(result.error);
}

/** The PNG bytes go as the call's raw body. */
export function setWallpaper(image: Uint8Array): Promise<void> {
  return call("wallpaper_set", image);
}

export function restoreWallpaper(): Promise<void> {
  return call("wallpaper_restore");
}

export function wallpaperKey(event: { id: number } | null, content: WallpaperContent): string {
  return `${event ? event.id : "none"}|${content.title}|${content.when ?? ""}`;
}

// Speech, media pause and the next-event wallpaper: the host's platform services as the page reaches them.

export { nativeSpeech, speakAloud, speechSupported } from "./speech";
export { pauseMedia } from "./media";
export { restoreWallpaper, setWallpaper, wallpaperKey, wallpaperSupported } from "./wallpaper";
export type { WallpaperContent } from "./wallpaper";
export { renderWallpaper, wrapText } from "./wallpaperImage";

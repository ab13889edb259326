import { chromium, type Browser } from "playwright-core";

// Debian's own Chromium, never a downloaded one; playwright gives every launch a new empty profile.
export const chromiumFlags = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

/** `extraFlags` are a bench's own, added to the common ones. */
export function launchChromium(extraFlags: readonly string[] = []): Promise<Browser> {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [...chromiumFlags, ...extraFlags],
  });
}

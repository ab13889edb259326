import { describe, expect, it } from "vitest";
import { defaultDesktopAlerts, type DesktopAlerts } from "@/core/store";
import { desktopAlertSwitches, type AlertPlatform } from "./desktopAlertSwitches";

const windows = "Mozilla/5.0 (Windows NT 10.0; Win64; x64)";
const linux = "Mozilla/5.0 (X11; Linux x86_64)";
const everything: AlertPlatform = { speechSupported: true, wallpaperSupported: true, userAgent: windows };
const allOn: DesktopAlerts = {
  trayCountdown: true,
  reminders: true,
  speech: true,
  pauseMusic: true,
  wallpaper: true,
  clipboardSuggestions: true,
};

describe("desktopAlertSwitches", () => {
  it("lists the six switches in order", () => {
    expect(desktopAlertSwitches(defaultDesktopAlerts, everything).map((s) => s.key)).toEqual([
      "trayCountdown",
      "reminders",
      "speech",
      "pauseMusic",
      "wallpaper",
      "clipboardSuggestions",
    ]);
  });

  it.each<{
    name: string;
    stored: Partial<DesktopAlerts>;
    platform: Partial<AlertPlatform>;
    expected: Partial<Record<keyof DesktopAlerts, [boolean, string | null]>>;
  }>([
    {
      name: "everything offered",
      stored: {},
      platform: {},
      expected: { speech: [true, null], pauseMusic: [true, null], wallpaper: [true, null] },
    },
    {
      name: "no speech facility: speech and music shown off, the first reason wins",
      stored: { reminders: false },
      platform: { speechSupported: false },
      expected: {
        speech: [false, "alerts.desktop.speechUnsupported"],
        pauseMusic: [true, null],
      },
    },
    {
      name: "reminders off: speech keeps its stored value but is disabled",
      stored: { reminders: false },
      platform: {},
      expected: { reminders: [false, null], speech: [true, "alerts.desktop.needsReminders"] },
    },
    {
      name: "not Mac or Windows: music shown off before any other reason",
      stored: { speech: false },
      platform: { userAgent: linux },
      expected: { pauseMusic: [false, "alerts.desktop.pauseMusicUnsupported"] },
    },
    {
      name: "speech off: music keeps its value, disabled",
      stored: { speech: false },
      platform: {},
      expected: { speech: [false, null], pauseMusic: [true, "alerts.desktop.needsSpeech"] },
    },
    {
      name: "no wallpaper facility",
      stored: {},
      platform: { wallpaperSupported: false },
      expected: { wallpaper: [false, "alerts.desktop.wallpaper.unsupported"], trayCountdown: [true, null] },
    },
  ])("$name", ({ stored, platform, expected }) => {
    const switches = desktopAlertSwitches({ ...allOn, ...stored }, { ...everything, ...platform });
    for (const [key, [shownOn, reason]] of Object.entries(expected)) {
      expect(
        switches.find((s) => s.key === key),
        key,
      ).toMatchObject({ shownOn, reason });
    }
  });
});

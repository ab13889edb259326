import { act, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { alertDialog, type AlertButton } from "@/core/shell";
import { selectDesktopAlerts, type DesktopAlerts } from "@/core/store";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { setTestLanguage, t } from "@/test/calendarI18n";
import { renderSurface } from "@/test/surfacePages";
import { shownToasts } from "@/test/toastRecorder";
import { DesktopAlertsSettings } from "./DesktopAlertsSettings";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));
const extras = vi.hoisted(() => ({ log: [] as string[], speechError: null as string | null }));
vi.mock("@/extras", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/extras")>()),
  speechSupported: () => true,
  wallpaperSupported: true,
  restoreWallpaper: async () => void extras.log.push("restore"),
  speakAloud: async (text: string, language: string) => {
    extras.log.push(`speak ${language}: ${text}`);
    if (extras.speechError) throw new Error(extras.speechError);
  },
}));

let bridge: FakeBridge;

beforeAll(() => setTestLanguage("en-US"));
beforeEach(() => {
  shownToasts.length = 0;
  extras.log.length = 0;
  extras.speechError = null;
  bridge = installFakeBridge();
  bridge.reply("plugin:autostart|is_enabled", false);
  bridge.reply("plugin:notification|is_permission_granted", true);
});
afterEach(() => {
  bridge.uninstall();
  vi.restoreAllMocks();
});

function persisted(desktopAlerts: Partial<DesktopAlerts>) {
  const preferences = { calendarView: "week", theme: "system", desktopAlerts };
  return JSON.stringify({
    preferences: JSON.stringify(preferences),
    _persist: JSON.stringify({ version: 2, rehydrated: true }),
  });
}

const row = (key: string) =>
  screen.getByRole("switch", { name: new RegExp(t(`alerts.desktop.${key}.title`)) });
const commands = () => bridge.calls.map((call) => call.command);

describe("DesktopAlertsSettings", () => {
  it("keeps reminders off with a warning when notifications are refused", async () => {
    bridge.reply("plugin:notification|is_permission_granted", false);
    bridge.reply("plugin:notification|request_permission", "denied");
    const { store } = await renderSurface(<DesktopAlertsSettings />, {
      persisted: persisted({ reminders: false }),
    });
    await userEvent.setup().click(row("reminders"));
    await waitFor(() => expect(shownToasts).toHaveLength(1));
    expect(shownToasts[0]).toMatchObject({
      label: t("alerts.desktop.notificationsDenied"),
      variant: "warning",
    });
    expect(selectDesktopAlerts(store.getState()).reminders).toBe(false);
    expect(row("reminders")).not.toBeChecked();
    expect(commands()).not.toContain("plugin:notification|notify");
  });

  it("turning reminders on sends the sample and speaks the preview when speech is on", async () => {
    const { store } = await renderSurface(<DesktopAlertsSettings />, {
      persisted: persisted({ reminders: false, speech: true }),
    });
    // Speech keeps its stored value while disabled for want of reminders.
    expect(row("speech")).toBeChecked();
    expect(row("speech")).toBeDisabled();
    expect(screen.getByText(t("alerts.desktop.needsReminders"))).toBeTruthy();
    await userEvent.setup().click(row("reminders"));
    await waitFor(() => expect(extras.log).toEqual([`speak en-US: ${t("alerts.desktop.preview.spoken")}`]));
    expect(selectDesktopAlerts(store.getState())).toMatchObject({ reminders: true, speech: true });
    const notify = bridge.calls.find((call) => call.command === "plugin:notification|notify");
    expect(notify?.args).toMatchObject({
      options: { title: t("alerts.desktop.preview.title"), body: t("alerts.desktop.preview.body") },
    });
    expect(row("speech")).not.toBeDisabled();
  });

  it("a failed spoken preview shows the danger toast with the error", async () => {
    extras.speechError = "The speech service did not answer.";
    await renderSurface(<DesktopAlertsSettings />);
    await userEvent.setup().click(row("speech"));
    await waitFor(() => expect(shownToasts).toHaveLength(1));
    expect(shownToasts[0]).toEqual({
      label: t("alerts.desktop.speechFailed"),
      description: "The speech service did not answer.",
      variant: "danger",
    });
  });

  it("asks before changing the wallpaper: cancel stores nothing, confirm stores it, off restores", async () => {
    const asked: AlertButton[][] = [];
    vi.spyOn(alertDialog, "alert").mockImplementation((title, _message, buttons) => {
      expect(title).toBe(t("alerts.desktop.wallpaper.confirmTitle"));
      asked.push([...(buttons ?? [])]);
    });
    const { store } = await renderSurface(<DesktopAlertsSettings />);
    const user = userEvent.setup();
    const wallpaperOn = () => selectDesktopAlerts(store.getState()).wallpaper;

    await user.click(row("wallpaper"));
    expect(asked[0]?.map((b) => [b.text, b.style])).toEqual([
      [t("settings.cancel"), "cancel"],
      [t("alerts.desktop.wallpaper.confirm"), undefined],
    ]);
    act(() => asked[0]?.[0]?.onPress?.());
    expect(wallpaperOn()).toBe(false);
    expect(row("wallpaper")).not.toBeChecked();

    await user.click(row("wallpaper"));
    act(() => asked[1]?.[1]?.onPress?.());
    expect(wallpaperOn()).toBe(true);
    expect(row("wallpaper")).toBeChecked();
    expect(extras.log).toEqual([]);

    await user.click(row("wallpaper"));
    expect(wallpaperOn()).toBe(false);
    await waitFor(() => expect(extras.log).toEqual(["restore"]));
    expect(asked).toHaveLength(2);
  });

  it("start at login shows the change at once, reads it back, and rolls back on failure", async () => {
    await renderSurface(<DesktopAlertsSettings />);
    const login = () => screen.getByRole("switch", { name: new RegExp(t("alerts.desktop.autostart.title")) });
    await waitFor(() => expect(login()).not.toBeDisabled(), { timeout: 5000 });
    expect(login()).not.toBeChecked();
    const user = userEvent.setup();

    let release: () => void = () => {};
    bridge.reply("plugin:autostart|enable", () => new Promise<null>((done) => (release = () => done(null))));
    await user.click(login());
    expect(login()).toBeChecked(); // before the host has answered
    bridge.reply("plugin:autostart|is_enabled", true);
    release();
    await waitFor(() =>
      expect(commands().filter((c) => c === "plugin:autostart|is_enabled")).toHaveLength(2),
    );
    expect(login()).toBeChecked();

    bridge.reply("plugin:autostart|disable", { reject: "cannot remove the entry" });
    await user.click(login());
    await waitFor(() => expect(shownToasts).toHaveLength(1));
    expect(shownToasts[0]).toEqual({ label: t("alerts.desktop.autostart.failed"), variant: "danger" });
    expect(login()).toBeChecked();
  });
});

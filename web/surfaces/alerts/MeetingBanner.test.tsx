import { act, render, renderHook, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "@/core/i18n";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { trayHintKey } from "./constants";
import { MeetingBanner } from "./MeetingBanner";
import type { DesktopAlertsState } from "./useDesktopAlerts";
import { mainWindowHiddenEvent, useTrayHint } from "./useTrayHint";

const engine = vi.hoisted(() => ({ state: null as unknown as DesktopAlertsState }));
vi.mock("./useDesktopAlerts", () => ({ useDesktopAlerts: () => engine.state }));

const at = (iso: string) => new Date(iso).getTime();
let bridge: FakeBridge;

beforeAll(() => setSystemZone("UTC"));
beforeEach(async () => {
  await setTestLanguage("en-US");
  bridge = installFakeBridge();
  bridge.reply("plugin:notification|is_permission_granted", true);
});
afterEach(() => bridge.uninstall());

function wrapper({ children }: { children: ReactNode }) {
  return <I18nextProvider i18n={i18n}>{children}</I18nextProvider>;
}

describe("MeetingBanner", () => {
  const event = makeEvent({ title: "Design review", starts_at: "2026-03-03T10:00:00Z" });

  it("counts the minutes up to the start, then says it is starting; join dismisses and opens the meeting", async () => {
    const dismiss = vi.fn();
    engine.state = {
      banner: { event, joinUrl: "https://meet.example.com/r" },
      dismiss,
      now: at("2026-03-03T09:58:30Z"),
    };
    const { rerender } = render(<MeetingBanner />, { wrapper });
    expect(screen.getByRole("status")).toHaveTextContent("Design reviewStarts in 2 min");
    engine.state = { ...engine.state, now: at("2026-03-03T10:00:00Z") };
    rerender(<MeetingBanner />);
    expect(screen.getByRole("status")).toHaveTextContent("Starting now");
    await userEvent.click(screen.getByRole("button", { name: "Join" }));
    expect(dismiss).toHaveBeenCalledTimes(1);
    expect(bridge.calls.map((c) => [c.command, c.args])).toContainEqual([
      "plugin:opener|open_url",
      { url: "https://meet.example.com/r" },
    ]);
  });

  it("no join button without a web address; close dismisses; no banner, nothing shown", async () => {
    const dismiss = vi.fn();
    engine.state = { banner: { event, joinUrl: null }, dismiss, now: at("2026-03-03T09:58:30Z") };
    const { rerender } = render(<MeetingBanner />, { wrapper });
    expect(screen.queryByRole("button", { name: "Join" })).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(dismiss).toHaveBeenCalledTimes(1);
    engine.state = { banner: null, dismiss, now: at("2026-03-03T09:58:30Z") };
    rerender(<MeetingBanner />);
    expect(screen.queryByRole("status")).toBeNull();
  });
});

it("the tray hint shows the first time the main window is hidden, and never again", async () => {
  window.localStorage.removeItem(trayHintKey);
  renderHook(() => useTrayHint(), { wrapper });
  await act(() => Promise.resolve());
  for (let i = 0; i < 2; i += 1) await act(async () => bridge.deliver(mainWindowHiddenEvent));
  await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
  const sent = bridge.calls.filter((c) => c.command === "plugin:notification|notify");
  expect(sent.map((c) => (c.args as { options: { title: string } }).options.title)).toEqual([
    "Tembrio is still running",
  ]);
  expect(window.localStorage.getItem(trayHintKey)).toBe("1");
});

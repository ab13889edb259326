import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider, useTranslation } from "react-i18next";
import { afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import type { CalendarEvent } from "@/calendar";
import { i18n } from "@/core/i18n";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import type { TrayUpdate } from "./trayPayload";
import { useTraySync } from "./useTraySync";

const at = (iso: string) => new Date(iso).getTime();
let bridge: FakeBridge;

beforeAll(() => setSystemZone("UTC"));
beforeEach(async () => {
  await setTestLanguage("en-US");
  bridge = installFakeBridge();
});
afterEach(() => bridge.uninstall());

function wrapper({ children }: { children: ReactNode }) {
  return <I18nextProvider i18n={i18n}>{children}</I18nextProvider>;
}

const sent = () =>
  bridge.calls
    .filter((c) => c.command === "tray_update")
    .map((c) => (c.args as { update: TrayUpdate }).update);

function render(initial: { events?: CalendarEvent[]; now: number; countdown?: boolean }) {
  return renderHook(
    ({ events, now, countdown }: { events?: CalendarEvent[]; now: number; countdown?: boolean }) => {
      const { t } = useTranslation();
      useTraySync(events, now, countdown ?? true, t);
    },
    { wrapper, initialProps: initial },
  );
}

const standup = makeEvent({
  title: "Standup",
  starts_at: "2026-03-03T10:00:00Z",
  ends_at: "2026-03-03T10:15:00Z",
});

it("sends the first payload, then only when its text changes", async () => {
  const { rerender } = render({ now: at("2026-03-03T09:50:00Z") });
  expect(sent().map((p) => p.nextLabel)).toEqual(["No upcoming events"]);
  rerender({ events: [standup], now: at("2026-03-03T09:50:00Z") });
  rerender({ events: [standup], now: at("2026-03-03T09:50:15Z") }); // still 10 minutes: nothing new
  rerender({ events: [{ ...standup }], now: at("2026-03-03T09:50:30Z") });
  expect(sent().map((p) => p.badge?.text)).toEqual([undefined, "10"]);
  rerender({ events: [standup], now: at("2026-03-03T09:51:00Z") });
  rerender({ events: [standup], now: at("2026-03-03T09:51:00Z"), countdown: false });
  expect(sent().map((p) => [p.badge?.text ?? null, p.title])).toEqual([
    [null, null],
    ["10", "Standup · 10m"],
    ["9", "Standup · 9m"],
    [null, null],
  ]);
});

it("a failed update is logged and the same payload is not sent again", async () => {
  bridge.reply("tray_update", { reject: "tray icon missing" });
  const errors = vi.spyOn(console, "error").mockImplementation(() => {});
  const { rerender } = render({ events: [standup], now: at("2026-03-03T09:50:00Z") });
  await act(() => Promise.resolve());
  rerender({ events: [standup], now: at("2026-03-03T09:50:15Z") });
  expect(sent()).toHaveLength(1);
  expect(errors).toHaveBeenCalledWith("Tray update failed", "tray icon missing");
});

it("a language change first resets the tray, then sends the payload in the new language; unmount resets it", async () => {
  const { unmount, rerender } = render({ events: [standup], now: at("2026-03-03T09:50:00Z") });
  await act(() => setTestLanguage("es-MX"));
  rerender({ events: [standup], now: at("2026-03-03T09:50:00Z") });
  unmount();
  expect(sent().map((p) => [p.quitLabel, p.nextEnabled])).toEqual([
    ["Quit", true],
    ["Quit", false],
    ["Salir", true],
    ["Salir", false],
  ]);
});

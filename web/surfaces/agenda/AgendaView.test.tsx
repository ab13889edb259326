import { act, fireEvent, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { makeEvent } from "@/test/calendarFixtures";
import { setTestLanguage, t } from "@/test/calendarI18n";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { renderSurface } from "@/test/surfacePages";
import { AgendaView } from "./AgendaView";

let bridge: FakeBridge | undefined;
beforeAll(() => setTestLanguage("en-US"));
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
  vi.useRealTimers();
});

const at = (hour: number, minute = 0) => new Date(2026, 2, 10, hour, minute);
const iso = (hour: number, minute = 0) => at(hour, minute).toISOString();

const events = [
  makeEvent({
    id: 1,
    title: "Stand-up",
    starts_at: iso(9),
    ends_at: iso(9, 15),
    meeting_url: "https://meet.example/a",
  }),
  makeEvent({ id: 2, title: "Lunch", starts_at: iso(12), ends_at: iso(13) }),
  makeEvent({
    id: 3,
    title: "Review",
    starts_at: iso(15),
    ends_at: iso(16),
    meeting_url: "HTTPS://meet.example/b",
  }),
  makeEvent({ id: 4, title: "Holiday", all_day: true, starts_at: "2026-03-10", ends_at: "2026-03-11" }),
];

function setNow(date: Date) {
  vi.setSystemTime(date);
  act(() => void window.dispatchEvent(new Event("focus")));
}

describe("AgendaView", () => {
  it("lists today's events and follows the next meeting to join as time passes", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(at(9, 3));
    bridge = installFakeBridge({ windowLabel: "agenda" });
    const { sent } = await renderSurface(<AgendaView signedIn />, { events });

    const list = await screen.findByRole("list", { name: t("agenda.title") });
    const rows = within(list).getAllByRole("button");
    expect(rows.map((row) => row.textContent)).toEqual([
      `${t("agenda.allDay")}Holiday`,
      expect.stringContaining("Stand-up"),
      expect.stringContaining("Lunch"),
      expect.stringContaining("Review"),
    ]);
    expect(sent[0]?.query).toEqual({
      start: new Date(2026, 2, 10).toISOString(),
      end: new Date(2026, 2, 11).toISOString(),
    });
    const card = () => screen.queryByRole("region");
    expect(card()).toHaveAccessibleName("Stand-up");
    expect(card()).toHaveTextContent(t("agenda.startsNow", { time: "9:00 AM" }));

    setNow(at(9, 5));
    expect(card()).toHaveAccessibleName("Review");
    expect(card()).toHaveTextContent(t("agenda.startsIn", { countdown: "5h 55m", time: "3:00 PM" }));
    // The stand-up has ended by 9:20 and is dimmed.
    setNow(at(9, 20));
    expect(rows[1]).toHaveClass("opacity-50");
    expect(rows[2]).not.toHaveClass("opacity-50");

    setNow(at(15, 6));
    expect(card()).toBeNull();
  });

  it("joins, opens events and the app in the main window, and hides on Escape", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(at(8, 50));
    bridge = installFakeBridge({ windowLabel: "agenda" });
    await renderSurface(<AgendaView signedIn />, { events });
    const user = userEvent.setup();

    await user.click(await screen.findByRole("button", { name: t("agenda.join") }));
    expect(bridge.calls.map((c) => [c.command, c.args])).toEqual([
      ["plugin:opener|open_url", { url: "https://meet.example/a" }],
      ["agenda_hide", undefined],
    ]);

    await user.click(screen.getByRole("button", { name: /Lunch/ }));
    await user.click(screen.getByRole("button", { name: t("agenda.openApp") }));
    await vi.waitFor(() => expect(bridge?.calls.map((c) => c.command).slice(2)).toHaveLength(2));
    expect(bridge.emitted).toEqual([
      {
        target: "main",
        event: "surface:navigate",
        payload: { path: "/events/2", state: { event: events[1] } },
      },
      { target: "main", event: "surface:navigate", payload: { path: "/" } },
    ]);
    expect(bridge.calls.map((c) => c.command).slice(2)).toEqual(["main_window_show", "main_window_show"]);

    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(bridge.calls.at(-1)?.command).toBe("agenda_hide");
  });

  it.each([
    ["signed out: the hint and no request", false, events, "agenda.signedOut"],
    ["no events today", true, [], "agenda.empty"],
  ])("%s", async (_name, signedIn, shown, key) => {
    const { sent } = await renderSurface(<AgendaView signedIn={signedIn} />, { events: shown, signedIn });
    expect(await screen.findByText(t(key))).toBeInTheDocument();
    if (!signedIn) expect(sent).toEqual([]);
  });
});

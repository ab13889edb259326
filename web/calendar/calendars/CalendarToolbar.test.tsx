import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { i18n } from "@/core/i18n";
import { setTestLanguage } from "@/test/calendarI18n";
import { CalendarToolbar, type CalendarToolbarProps } from "./CalendarToolbar";

beforeAll(() => setTestLanguage("en-US"));

function props(changes: Partial<CalendarToolbarProps> = {}): CalendarToolbarProps {
  return {
    title: "december 2026",
    view: "month",
    isLoading: false,
    isSyncing: false,
    isEmpty: false,
    onToday: vi.fn(),
    onPrevious: vi.fn(),
    onNext: vi.fn(),
    onViewChange: vi.fn(),
    onNewEvent: vi.fn(),
    onSync: vi.fn(),
    ...changes,
  };
}

const shown = (toolbar: CalendarToolbarProps) => (
  <I18nextProvider i18n={i18n}>
    <MemoryRouter>
      <CalendarToolbar {...toolbar} />
    </MemoryRouter>
  </I18nextProvider>
);

describe("CalendarToolbar", () => {
  // The controls are memoized behind handlers of fixed identity: a press must still reach the handler of
  // the latest render, and a change of their own data must still reach them.
  it.each([
    ["Today", "onToday"],
    ["Previous", "onPrevious"],
    ["Next", "onNext"],
    ["New event", "onNewEvent"],
    ["Sync now", "onSync"],
  ] as const)("%s calls the handler of the latest render", async (name, handler) => {
    const first = props();
    const { rerender } = render(shown(first));
    const latest = props({ title: "week 51" });
    rerender(shown(latest));
    await userEvent.click(screen.getByRole("button", { name }));
    expect(latest[handler]).toHaveBeenCalledTimes(1);
    expect(first[handler]).not.toHaveBeenCalled();
  });

  it("shows the latest title, spinner, view and states", () => {
    const { rerender } = render(shown(props()));
    rerender(shown(props({ title: "week 51", view: "week", isLoading: true, isEmpty: true })));
    expect(screen.getByTestId("period-title")).toHaveTextContent("Week 51");
    expect(screen.getByRole("status", { name: "Loading…" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "New event" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Sync now" })).toBeDisabled();
    expect(screen.getByRole("button", { name: /Week/ })).toBeInTheDocument();
    rerender(shown(props({ title: "week 51", view: "day" })));
    expect(screen.queryByRole("status", { name: "Loading…" })).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "New event" })).toBeEnabled();
    expect(screen.getByRole("button", { name: /Day/ })).toBeInTheDocument();
  });
});

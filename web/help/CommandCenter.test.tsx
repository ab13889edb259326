import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { dispatchAppCommand, type AppCommand } from "@/core/shell";
import { makeEvent } from "@/test/calendarFixtures";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { renderCalendarPage } from "@/test/calendarPages";
import { CommandCenter } from "./CommandCenter";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

const now = Date.parse("2026-12-14T20:20:00Z"); // Monday 14:20 in Mexico City
beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ shouldAdvanceTime: true, now });
});
afterEach(() => void vi.useRealTimers());

const found = [makeEvent({ id: 41, title: "Dentist" }), makeEvent({ id: 42, title: "Design review" })];

async function start(path = "/") {
  const page = await renderCalendarPage(<CommandCenter />, {
    path,
    pattern: "*",
    state: null,
    service: (r) => (r.path === "me/events/search" ? { data: found } : undefined),
  });
  const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
  const searches = () => page.sent.filter((r) => r.path === "me/events/search").map((r) => r.query.q);
  const location = () => screen.getByTestId("location");
  const send = (id: AppCommand) => act(() => dispatchAppCommand(id));
  return { ...page, user, searches, location, send };
}

const optionLabels = (list: HTMLElement) =>
  within(list)
    .getAllByRole("option")
    .map((o) => o.textContent);

describe("the command palette", () => {
  it("searches events once the typing settles for 200 ms, from two characters", async () => {
    const { user, searches, send } = await start();
    send("palette.open");
    const input = await screen.findByRole("combobox");
    expect(input).toHaveFocus();
    await user.type(input, "d");
    await act(() => vi.advanceTimersByTimeAsync(300));
    expect(searches()).toEqual([]);
    await user.type(input, "ab");
    expect(searches()).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(250));
    await waitFor(() => expect(searches()).toEqual(["dab"]));
    const list = screen.getByRole("listbox");
    await within(list).findByText("Dentist");
    expect(within(list).getByText("Events")).toBeInTheDocument();
  });

  it("wraps the selection, follows the pointer, and names the selected row to screen readers", async () => {
    const { user, send } = await start();
    send("palette.open");
    const input = await screen.findByRole("combobox");
    const list = screen.getByRole("listbox");
    const options = within(list).getAllByRole("option");
    expect(input).toHaveAttribute("aria-activedescendant", "palette-option-go.home");
    await user.keyboard("{ArrowUp}");
    expect(input).toHaveAttribute("aria-activedescendant", options.at(-1)!.id);
    expect(options.at(-1)).toHaveAttribute("aria-selected", "true");
    await user.keyboard("{ArrowDown}");
    expect(input).toHaveAttribute("aria-activedescendant", "palette-option-go.home");
    await user.keyboard("{Control>}{End}{/Control}");
    expect(input).toHaveAttribute("aria-activedescendant", options.at(-1)!.id);
    await user.keyboard("{Control>}{Home}{/Control}");
    expect(input).toHaveAttribute("aria-activedescendant", "palette-option-go.home");
    await user.hover(options[3]!);
    expect(input).toHaveAttribute("aria-activedescendant", options[3]!.id);
  });

  it("runs a command after closing, keeps it first among the recent ones, and opens reset", async () => {
    const { user, location, send } = await start();
    send("palette.open");
    await user.type(await screen.findByRole("combobox"), "settings");
    await user.keyboard("{Enter}");
    await waitFor(() => expect(location()).toHaveTextContent("/settings"));
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    expect(JSON.parse(localStorage.getItem("tembrio.paletteRecent")!)).toEqual(["go.settings"]);

    send("palette.open");
    const input = await screen.findByRole("combobox");
    expect(input).toHaveValue("");
    expect(optionLabels(screen.getByRole("listbox"))[0]).toContain("Go to Settings");
    await user.type(input, "qqq");
    expect(screen.getByText("Nothing matches “qqq”")).toBeInTheDocument();
  });

  it("opens a found event on its page with the event in the route state", async () => {
    const { user, location, send } = await start();
    send("palette.open");
    await user.type(await screen.findByRole("combobox"), "de");
    await act(() => vi.advanceTimersByTimeAsync(250));
    await user.click(await screen.findByText("Design review"));
    await waitFor(() => expect(location()).toHaveTextContent("/events/42"));
    expect(JSON.parse(location().dataset.state!).event.id).toBe(42);
  });
});

describe("the command centre", () => {
  it("keeps one dialog open at a time, and a route command closes it", async () => {
    const { location, send } = await start();
    send("shortcuts.open");
    expect(await screen.findByRole("dialog")).toHaveTextContent("Keyboard shortcuts");
    send("palette.open");
    await waitFor(() => expect(screen.getAllByRole("dialog")).toHaveLength(1));
    expect(screen.getByRole("dialog")).toHaveTextContent("Go to Calendars");
    send("availability.copy");
    await waitFor(() => expect(screen.getByRole("dialog")).toHaveTextContent("Copy my availability"));
    expect(screen.getAllByRole("dialog")).toHaveLength(1);
    send("help.open");
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    expect(location()).toHaveTextContent("/help");
  });

  it("opens a new event at the next full hour, except on the calendars page", async () => {
    const home = await start("/");
    home.send("event.new");
    await waitFor(() => expect(home.location()).toHaveTextContent("/events/new"));
    expect(JSON.parse(home.location().dataset.state!)).toEqual({ start: "2026-12-14T21:00:00.000Z" });
    home.view.unmount();

    const calendars = await start("/calendars");
    calendars.send("event.new");
    await act(() => vi.advanceTimersByTimeAsync(50));
    expect(calendars.location()).toHaveTextContent("/calendars");
  });

  it("toggles the theme from what the page shows now", async () => {
    const { store, send } = await start();
    document.documentElement.classList.add("dark");
    send("theme.toggle");
    expect(store.getState().preferences.theme).toBe("light");
    document.documentElement.classList.remove("dark");
    send("theme.toggle");
    expect(store.getState().preferences.theme).toBe("dark");
  });

  it("answers the keys of the window: G then C goes to the calendars, ? opens the shortcuts", async () => {
    const { user, location } = await start();
    await user.keyboard("gc");
    await waitFor(() => expect(location()).toHaveTextContent("/calendars"));
    await user.keyboard("?");
    expect(await screen.findByRole("dialog")).toHaveTextContent("Keyboard shortcuts");
  });
});

import { screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, describe, expect, it } from "vitest";
import { selectWidgets } from "@/core/store";
import { setTestLanguage, t } from "@/test/calendarI18n";
import { renderSurface } from "@/test/surfacePages";
import { widgetPositionKey } from "./placement";
import { WidgetsSettings } from "./WidgetsSettings";

beforeAll(() => setTestLanguage("en-US"));

function storedWidgets(ids: number[]) {
  const widgets = ids.map((id) => ({ id, accent: "coral", layout: "next", mode: "desktop", theme: "auto" }));
  const preferences = { calendarView: "week", theme: "system", widgetsEnabled: true, widgets };
  return JSON.stringify({
    preferences: JSON.stringify(preferences),
    _persist: JSON.stringify({ version: 2, rehydrated: true }),
  });
}

const cardTitles = () => screen.queryAllByRole("region").map((card) => card.getAttribute("aria-label"));

describe("WidgetsSettings", () => {
  it("numbers cards by position, keeps ids, and adds up to five", async () => {
    const { store } = await renderSurface(<WidgetsSettings />, { persisted: storedWidgets([1, 2, 3]) });
    const user = userEvent.setup();
    const ids = () => selectWidgets(store.getState()).widgets.map((w) => w.id);
    expect(cardTitles()).toEqual(["Widget 1", "Widget 2", "Widget 3"]);

    localStorage.setItem(widgetPositionKey(2), '{"byScreen":{},"last":null}');
    const second = screen.getByRole("region", { name: "Widget 2" });
    await user.click(within(second).getByRole("button", { name: t("widgets.remove") }));
    expect(ids()).toEqual([1, 3]);
    expect(cardTitles()).toEqual(["Widget 1", "Widget 2"]);
    expect(localStorage.getItem(widgetPositionKey(2))).toBeNull();

    await user.click(screen.getByRole("button", { name: t("widgets.add") }));
    expect(ids()).toEqual([1, 3, 4]);
    await user.click(screen.getByRole("button", { name: t("widgets.add") }));
    await user.click(screen.getByRole("button", { name: t("widgets.add") }));
    expect(ids()).toEqual([1, 3, 4, 5, 6]);
    expect(screen.queryByRole("button", { name: t("widgets.add") })).toBeNull();
    // The hint on dropping files stays under the cards once the add button is gone.
    expect(screen.getByText(t("widgets.dropHint"))).toBeInTheDocument();
  });

  it("switching on adds a first widget; removing the last switches widgets off", async () => {
    const { store } = await renderSurface(<WidgetsSettings />);
    const user = userEvent.setup();
    expect(cardTitles()).toEqual([]);
    await user.click(screen.getByRole("switch", { name: new RegExp(t("widgets.enabled.title")) }));
    expect(cardTitles()).toEqual(["Widget 1"]);
    await user.click(screen.getByRole("button", { name: t("widgets.remove") }));
    expect(selectWidgets(store.getState())).toEqual({ enabled: false, widgets: [] });
    expect(screen.getByRole("switch")).not.toBeChecked();
    expect(screen.queryByText(t("widgets.dropHint"))).toBeNull();
  });

  it("stores each choice and shows the selected one pressed", async () => {
    const { store } = await renderSurface(<WidgetsSettings />);
    const user = userEvent.setup();
    await user.click(screen.getByRole("switch"));
    const card = screen.getByRole("region", { name: "Widget 1" });
    await user.click(within(card).getByRole("radio", { name: t("widgets.mode.top") }));
    await user.click(within(card).getByRole("radio", { name: t("widgets.layout.week") }));
    await user.click(within(card).getByRole("radio", { name: t("widgets.theme.dark") }));
    await user.click(within(card).getByRole("radio", { name: t("widgets.accent.teal") }));
    expect(selectWidgets(store.getState()).widgets).toEqual([
      { id: 1, mode: "top", layout: "week", theme: "dark", accent: "teal" },
    ]);
    expect(within(card).getByRole("radio", { name: t("widgets.accent.teal") })).toBeChecked();
    expect(within(card).getByRole("radio", { name: t("widgets.accent.coral") })).not.toBeChecked();
    // Pressing the chosen one again keeps it chosen.
    await user.click(within(card).getByRole("radio", { name: t("widgets.accent.teal") }));
    expect(selectWidgets(store.getState()).widgets[0]?.accent).toBe("teal");
  });
});

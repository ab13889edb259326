import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, describe, expect, it } from "vitest";
import { selectTimeZone, timeZoneChanged } from "@/core/store";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { renderCalendarPage } from "@/test/calendarPages";
import { TimeZonePage } from "./TimeZonePage";

beforeAll(async () => {
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});

const openPage = () =>
  renderCalendarPage(<TimeZonePage />, {
    path: "/settings/time-zone",
    pattern: "/settings/time-zone",
    state: null,
    service: () => undefined,
  });

// Role queries walk the whole page: over a list of 477 zones plain selectors are far cheaper.
const zoneButtons = () => [...document.querySelectorAll<HTMLButtonElement>("button[data-zone]")];
const pressed = () =>
  zoneButtons()
    .filter((button) => button.getAttribute("aria-pressed") === "true")
    .map((button) => button.dataset.zone);
const searchField = () => document.querySelector<HTMLInputElement>('input[type="search"]');

describe("the time-zone page", { timeout: 20_000 }, () => {
  it("switching the device zone off selects it in the list; on hides list and search", async () => {
    const { store } = await openPage();
    const device = screen.getByRole("switch", { name: "Use the device time zone" });
    expect(device).toBeChecked();
    expect(searchField()).toBeNull();

    await userEvent.click(device);
    expect(selectTimeZone(store.getState())).toBe("America/Mexico_City");
    expect(device).not.toBeChecked();
    expect(searchField()).toHaveAccessibleName("Search city or region");
    expect(pressed()).toEqual(["America/Mexico_City"]);
    expect(zoneButtons()).toHaveLength(477);

    await userEvent.click(device);
    expect(selectTimeZone(store.getState())).toBeNull();
    expect(searchField()).toBeNull();
    expect(zoneButtons()).toHaveLength(0);
  });

  it("searches the list and picks a zone, whose row shows its offset and region", async () => {
    const { store } = await openPage();
    store.dispatch(timeZoneChanged("Europe/Madrid"));
    await waitFor(() => expect(searchField()).not.toBeNull());
    await userEvent.type(searchField()!, "kolkata");
    await waitFor(() => expect(zoneButtons()).toHaveLength(1));
    const kolkata = zoneButtons()[0]!;
    expect(kolkata).toHaveTextContent("Kolkata(GMT+05:30) Asia");
    await userEvent.click(kolkata);
    expect(selectTimeZone(store.getState())).toBe("Asia/Kolkata");
    expect(pressed()).toEqual(["Asia/Kolkata"]);

    await userEvent.clear(searchField()!);
    await userEvent.type(searchField()!, "utc");
    await waitFor(() => expect(zoneButtons().at(-1)).toHaveTextContent("UTC(GMT+00:00)"));
  });
});

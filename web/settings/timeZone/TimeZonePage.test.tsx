import { screen, waitFor, within } from "@testing-library/react";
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

const pressed = () =>
  screen.queryAllByRole("button", { pressed: true }).map((button) => button.getAttribute("data-zone"));

describe("the time-zone page", { timeout: 20_000 }, () => {
  it("switching the device zone off selects it in the list; on hides list and search", async () => {
    const { store } = await openPage();
    const device = screen.getByRole("switch", { name: "Use the device time zone" });
    expect(device).toBeChecked();
    expect(screen.queryByRole("searchbox")).toBeNull();

    await userEvent.click(device);
    expect(selectTimeZone(store.getState())).toBe("America/Mexico_City");
    expect(device).not.toBeChecked();
    expect(screen.getByRole("searchbox", { name: "Search city or region" })).toBeInTheDocument();
    expect(pressed()).toEqual(["America/Mexico_City"]);
    expect(screen.getAllByRole("listitem")).toHaveLength(477);

    await userEvent.click(device);
    expect(selectTimeZone(store.getState())).toBeNull();
    expect(screen.queryByRole("searchbox")).toBeNull();
    expect(screen.queryAllByRole("listitem")).toHaveLength(0);
  });

  it("searches the list and picks a zone, whose row shows its offset and region", async () => {
    const { store } = await openPage();
    store.dispatch(timeZoneChanged("Europe/Madrid"));
    const search = await screen.findByRole("searchbox", { name: "Search city or region" });
    await userEvent.type(search, "kolkata");
    const list = screen.getByRole("list");
    await waitFor(() => expect(within(list).getAllByRole("button")).toHaveLength(1));
    const kolkata = within(list).getByRole("button");
    expect(kolkata).toHaveTextContent("Kolkata(GMT+05:30) Asia");
    await userEvent.click(kolkata);
    expect(selectTimeZone(store.getState())).toBe("Asia/Kolkata");
    expect(pressed()).toEqual(["Asia/Kolkata"]);

    await userEvent.clear(search);
    await userEvent.type(search, "utc");
    await waitFor(() =>
      expect(within(list).getAllByRole("button").at(-1)).toHaveTextContent("UTC(GMT+00:00)"),
    );
  });
});

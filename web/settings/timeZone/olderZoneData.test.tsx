// A web view whose date library lacks zones of the list (a system library older than the tz database).
// The stand-in goes in before any zone is checked, since the page keeps what it learnt of each zone.
import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { timeZoneChanged } from "@/core/store";
import { activeTimeZone, setTimeZoneOverride } from "@/core/time";
import { setSystemZone, setTestLanguage } from "@/test/calendarI18n";
import { renderCalendarPage } from "@/test/calendarPages";
import { lackTimeZones } from "@/test/zoneData";
import { timeZoneNames } from "@/core/time";
import { SettingsPage } from "@/settings/SettingsPage";
import { TimeZonePage } from "./TimeZonePage";
import { filterTimeZones, selectableTimeZones } from "@/core/time";

const lacking = ["America/Ciudad_Juarez", "America/Coyhaique"];
let restore = () => {};
beforeAll(async () => {
  restore = lackTimeZones(lacking);
  setSystemZone("America/Mexico_City");
  await setTestLanguage("en-US");
});
afterAll(() => {
  setTimeZoneOverride(null);
  restore();
});

const open = async (page: "settings" | "timeZone") => {
  const opened = await renderCalendarPage(page === "settings" ? <SettingsPage /> : <TimeZonePage />, {
    path: "/page",
    pattern: "/page",
    state: null,
    service: () => undefined,
  });
  opened.store.dispatch(timeZoneChanged("America/Ciudad_Juarez"));
  return opened;
};

describe("zones this web view does not know", { timeout: 20_000 }, () => {
  it("are left out of the list and the search", () => {
    expect(selectableTimeZones()).toEqual(timeZoneNames.filter((name) => !lacking.includes(name)));
    expect(filterTimeZones("juarez")).toEqual([]);
  });

  it("as the stored override, show the device zone instead of failing", () => {
    setTimeZoneOverride("America/Ciudad_Juarez");
    expect(activeTimeZone()).toBe("America/Mexico_City");
  });

  it("as the stored override, leave the settings page whole and say why the device zone shows", async () => {
    await open("settings");
    expect(await screen.findByText(/doesn't know the time zone America\/Ciudad_Juarez/)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /^Time zone/ })).toHaveTextContent("Mexico City");
    expect(screen.getByRole("button", { name: "Sign out" })).toBeInTheDocument();
  });

  it("as the stored override, let the time-zone page pick another zone", async () => {
    const { store } = await open("timeZone");
    expect(await screen.findByText(/doesn't know the time zone America\/Ciudad_Juarez/)).toBeInTheDocument();
    const device = screen.getByRole("switch", { name: "Use the device time zone" });
    expect(device).toBeChecked();
    await userEvent.click(device);
    expect(store.getState().preferences.timeZone).toBe("America/Mexico_City");
    expect(document.querySelectorAll("button[data-zone]")).toHaveLength(475);
    expect(document.querySelector('[data-zone="America/Ciudad_Juarez"]')).toBeNull();
    expect(document.body.textContent).not.toMatch(/doesn't know/);
  });
});

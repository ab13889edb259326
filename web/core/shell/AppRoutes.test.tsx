import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Provider } from "react-redux";
import { afterEach, describe, expect, it, vi } from "vitest";
import { memoryStorage, recordingTokenStorage } from "@/test/storeFixture";
import { api } from "@/core/api/api";
import { makeStore, timeZoneChanged } from "@/core/store";
import { activeTimeZone, setTimeZoneOverride } from "@/core/time/zone";
import { AppRoutes } from "./AppRoutes";

afterEach(() => {
  vi.unstubAllGlobals();
  setTimeZoneOverride(null);
  window.location.hash = "";
});

function renderRoutes(token: string | null, hash: string) {
  vi.stubGlobal("fetch", () => Promise.reject(new TypeError("offline")));
  window.location.hash = hash;
  const { store, stopApiListeners } = makeStore({
    storage: memoryStorage(),
    tokenStorage: recordingTokenStorage(token),
  });
  stopApiListeners();
  render(
    <Provider store={store}>
      <AppRoutes pages={{}} />
    </Provider>,
  );
  return store;
}

describe("main window routes", () => {
  it("send a signed-out window from a signed-in page to the sign-in page", async () => {
    renderRoutes(null, "#/settings/time-zone");
    expect(await screen.findByRole("heading", { level: 1 }, { timeout: 5000 })).toBeInTheDocument();
    expect(document.querySelector("[data-route]")?.getAttribute("data-route")).toBe("Login");
    expect(window.location.hash).toBe("#/login");
  });

  it("send a signed-in window from an unknown path to home, inside the side bar", async () => {
    renderRoutes("tok", "#/nowhere");
    expect(await screen.findByRole("navigation", {}, { timeout: 5000 })).toBeInTheDocument();
    await vi.waitFor(() =>
      expect(document.querySelector("[data-route]")?.getAttribute("data-route")).toBe("Home"),
    );
    expect(window.location.hash).toBe("#/");
  });

  it("start a signed-in window's keyboard at a link past the side bar, which keeps the route", async () => {
    renderRoutes("tok", "#/");
    await screen.findByRole("navigation", {}, { timeout: 5000 });
    const user = userEvent.setup();
    await user.tab();
    const skip = screen.getByRole("link", { name: "Skip to content" });
    expect(skip).toHaveFocus();
    expect(skip.compareDocumentPosition(screen.getByRole("navigation"))).toBe(
      Node.DOCUMENT_POSITION_FOLLOWING,
    );
    await user.keyboard("{Enter}");
    expect(document.activeElement).toBe(document.getElementById("main-content"));
    expect(document.activeElement).toContainElement(document.querySelector("[data-route]") as HTMLElement);
    expect(window.location.hash).toBe("#/");
  });

  it("refetch events and insights once per change of the display zone, not on every render", async () => {
    const invalidate = vi.spyOn(api.util, "invalidateTags");
    const store = renderRoutes("tok", "#/calendars");
    await screen.findByRole("navigation", {}, { timeout: 5000 });
    expect(invalidate).not.toHaveBeenCalled();

    act(() => void store.dispatch(timeZoneChanged("Asia/Kolkata")));
    expect(activeTimeZone()).toBe("Asia/Kolkata");
    act(() => void store.dispatch({ type: "unrelated/render" }));
    act(() => void store.dispatch(timeZoneChanged("Asia/Kolkata")));
    expect(invalidate).toHaveBeenCalledTimes(1);
    expect(invalidate).toHaveBeenLastCalledWith(["Events", "Insights"]);

    act(() => void store.dispatch(timeZoneChanged(null)));
    expect(invalidate).toHaveBeenCalledTimes(2);
  });
});

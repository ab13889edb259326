import { Toast } from "@heroui/react";
import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { I18nextProvider } from "react-i18next";
import { Provider } from "react-redux";
import { afterEach, describe, expect, it, vi } from "vitest";
import { memoryStorage, recordingTokenStorage, sessionUser } from "@/test/storeFixture";
import { i18n } from "@/core/i18n";
import {
  makeStore,
  serviceReachable,
  serviceUnreachable,
  sessionExpired,
  signedIn,
  signedOut,
} from "@/core/store";
import { AppRoutes } from "./AppRoutes";

afterEach(() => {
  vi.unstubAllGlobals();
  act(() => Toast.toast.clear());
  window.location.hash = "";
});

const notKeptTitle = "Your sign-in can't be kept on this computer";

function renderWindow(token: string | null, save: "kept" | "refused" = "kept") {
  vi.stubGlobal("fetch", () => new Promise(() => {}));
  const tokens = recordingTokenStorage(token);
  if (save === "refused") tokens.save = () => Promise.resolve({ ok: false, error: "no keyring" });
  const { store, stopApiListeners } = makeStore({
    storage: memoryStorage(),
    tokenStorage: tokens,
    storageEvents: null,
  });
  stopApiListeners();
  vi.spyOn(console, "error").mockImplementation(() => {});
  render(
    <Provider store={store}>
      <I18nextProvider i18n={i18n}>
        <Toast.Provider placement="bottom end" />
        <AppRoutes pages={{}} />
      </I18nextProvider>
    </Provider>,
  );
  return store;
}

const signIn = (store: ReturnType<typeof renderWindow>) =>
  act(() => void store.dispatch(signedIn({ token: "tok", user: sessionUser() })));

describe("the main frame's notices", { timeout: 30_000 }, () => {
  it("a sign-in the computer cannot keep is told once per run, and why", async () => {
    const store = renderWindow(null, "refused");
    await screen.findByRole("heading", { level: 1 }, { timeout: 5000 });
    signIn(store);
    const title = await screen.findByRole("heading", { name: notKeptTitle });
    expect(title.closest("section")).toHaveTextContent("Secret Service");
    await userEvent.click(screen.getByRole("button", { name: "OK" }));
    expect(screen.queryByRole("heading", { name: notKeptTitle })).not.toBeInTheDocument();

    // Signing out and in again in the same run says nothing new.
    act(() => void store.dispatch(signedOut()));
    signIn(store);
    await screen.findByRole("navigation", {}, { timeout: 5000 });
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.queryByRole("heading", { name: notKeptTitle })).not.toBeInTheDocument();
  });

  it("a kept sign-in says nothing", async () => {
    const store = renderWindow(null);
    await screen.findByRole("heading", { level: 1 }, { timeout: 5000 });
    signIn(store);
    await screen.findByRole("navigation", {}, { timeout: 5000 });
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.queryByRole("heading", { name: notKeptTitle })).not.toBeInTheDocument();
  });

  it("signing out oneself says nothing", async () => {
    const store = renderWindow("tok");
    await screen.findByRole("navigation", {}, { timeout: 5000 });
    act(() => void store.dispatch(signedOut()));
    await screen.findByRole("heading", { level: 1 }, { timeout: 5000 });
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.queryByText("Your session has ended. Please sign in again.")).not.toBeInTheDocument();
  });

  it("one quiet line says the service cannot be reached, for as long as it cannot", async () => {
    const store = renderWindow("tok");
    await screen.findByRole("navigation", {}, { timeout: 5000 });
    const line = document.querySelector('[data-notice="service-unreachable"]')!;
    expect(line).toHaveAttribute("role", "status");
    expect(line).toHaveTextContent("");
    act(() => void store.dispatch(serviceUnreachable()));
    expect(line).toHaveTextContent("Tembrio can't reach its service right now.");
    act(() => void store.dispatch(serviceUnreachable()));
    expect(screen.getAllByText(/can't reach its service/)).toHaveLength(1);
    act(() => void store.dispatch(serviceReachable()));
    expect(line).toHaveTextContent("");
  });

  it("a session the service ends drops to the sign-in page with one word why", async () => {
    const store = renderWindow("tok");
    await screen.findByRole("navigation", {}, { timeout: 5000 });
    act(() => void store.dispatch(sessionExpired()));
    expect(await screen.findByText("Your session has ended. Please sign in again.")).toBeVisible();
    expect(window.location.hash).toBe("#/login");
    expect(store.getState().notices.sessionEnded).toBe(false);
  });
});

import { act, configure, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { LoginPage } from "@/accounts/auth/LoginPage";
import { i18n } from "@/core/i18n";
import { userLoaded } from "@/core/store";
import { biometricEnabled } from "./biometricSlice";
import { renderPages, scriptService, type Reply, type SeenRequest } from "@/test/authPages";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { sessionUser } from "@/test/storeFixture";
import { shownToasts as toasts } from "@/test/toastRecorder";
import { resetBiometricAutoSignIn, suppressBiometricAutoSignIn } from "./autoSignIn";
import { BiometricSettingsSection } from "./BiometricSettingsSection";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

configure({ asyncUtilTimeout: 5_000 });
const user = sessionUser({ id: 7, email: "ana@example.com" });
const issued = { status: 201, body: { data: { credential_id: 5, secret: "sek-5" } } };
let bridge: FakeBridge;

beforeAll(() => i18n.changeLanguage("en-US"));
beforeEach(() => {
  toasts.length = 0;
  resetBiometricAutoSignIn();
  bridge = installFakeBridge();
  bridge.reply("biometric_available", true);
});
afterEach(() => {
  bridge.uninstall();
  vi.unstubAllGlobals();
});

const commands = () => bridge.calls.map((c) => c.command).filter((c) => c !== "biometric_available");
const labels = () => toasts.map((t) => `${t.variant}: ${t.label}`);
const service = (respond: (r: SeenRequest) => Reply) => scriptService(respond);

async function settings(enrolled: boolean) {
  const made = await renderPages({ "/settings": <BiometricSettingsSection /> }, ["/settings"]);
  act(() => {
    made.store.dispatch(userLoaded(user));
    if (enrolled) made.store.dispatch(biometricEnabled({ credentialId: 3, email: "ana@example.com" }));
  });
  return made;
}

describe("switching biometric sign-in on and off in the settings", { timeout: 20_000 }, () => {
  it("enrols after the check and stores the issued credential behind it", async () => {
    const seen = service(() => issued);
    const { store } = await settings(false);
    await userEvent.click(await screen.findByRole("switch", { name: /Windows Hello sign-in/ }));
    await waitFor(() =>
      expect(store.getState().biometric).toEqual({ credentialId: 5, email: "ana@example.com" }),
    );
    expect(bridge.calls.find((c) => c.command === "biometric_save")?.args).toEqual({
      credential: { id: 5, secret: "sek-5" },
      reason: "Confirm with Windows Hello to continue",
    });
    expect(seen.map((r) => r.path)).toEqual(["me/biometric-credentials"]);
    expect(labels()).toEqual(["success: Windows Hello sign-in turned on"]);
  });

  it("revokes the new credential without a word when the user cancels the check", async () => {
    const seen = service(() => issued);
    bridge.reply("biometric_save", { reject: "canceled" });
    const { store } = await settings(false);
    await userEvent.click(await screen.findByRole("switch", { name: /Windows Hello sign-in/ }));
    await waitFor(() =>
      expect(seen.map((r) => `${r.method} ${r.path}`)).toContain("DELETE me/biometric-credentials/5"),
    );
    expect(store.getState().biometric.credentialId).toBeNull();
    expect(toasts).toEqual([]);
  });

  it("says so when the service refuses to issue, and revokes nothing", async () => {
    const seen = service(() => ({ status: 500, body: { errors: [{ title: "Server error" }] } }));
    await settings(false);
    await userEvent.click(await screen.findByRole("switch", { name: /Windows Hello sign-in/ }));
    await waitFor(() =>
      expect(labels()).toEqual(["danger: We couldn't turn on Windows Hello on this computer."]),
    );
    expect(seen.map((r) => r.method)).toEqual(["POST"]);
    expect(commands()).toEqual([]);
  });

  it("switching off deletes the credential at the service and on this computer", async () => {
    const seen = service(() => ({ status: 200, body: { data: null } }));
    const { store } = await settings(true);
    await userEvent.click(await screen.findByRole("switch", { name: /Windows Hello sign-in/ }));
    await waitFor(() => expect(store.getState().biometric.credentialId).toBeNull());
    expect(seen.map((r) => `${r.method} ${r.path}`)).toEqual(["DELETE me/biometric-credentials/3"]);
    expect(commands()).toEqual(["biometric_clear"]);
  });

  it("is hidden where the host offers no check and the computer is not enrolled", async () => {
    bridge.reply("biometric_available", false);
    await settings(false);
    await waitFor(() => expect(bridge.calls.map((c) => c.command)).toContain("biometric_available"));
    expect(screen.queryByRole("switch")).toBeNull();
  });
});

async function signInPage(credentialId: number | null = 3) {
  const made = await renderPages({ "/login": <LoginPage /> }, ["/login"]);
  if (credentialId !== null)
    act(() => {
      made.store.dispatch(biometricEnabled({ credentialId, email: "ana@example.com" }));
    });
  return made;
}

describe("signing in with the computer's check", { timeout: 20_000 }, () => {
  it("starts by itself once per loading, and signs in with the released credential", async () => {
    bridge.reply("biometric_read", { id: 3, secret: "sek-3" });
    const seen = service(() => ({ status: 200, body: { data: { token: "tok-b", user } } }));
    const first = await signInPage();
    await waitFor(() => expect(first.store.getState().auth.token).toBe("tok-b"));
    expect(seen[0]?.body).toEqual({ credential_id: 3, device_name: expect.any(String), secret: "sek-3" });
    first.view.unmount();

    await signInPage();
    expect(await screen.findByRole("button", { name: "Sign in with Windows Hello" })).toBeEnabled();
    expect(screen.getByText("ana@example.com")).toBeInTheDocument();
    expect(commands().filter((c) => c === "biometric_read")).toHaveLength(1);
  });

  it("does not start by itself after signing out here, but the button still works", async () => {
    suppressBiometricAutoSignIn();
    bridge.reply("biometric_read", { reject: "canceled" });
    service(() => ({ status: 500 }));
    await signInPage();
    const button = await screen.findByRole("button", { name: "Sign in with Windows Hello" });
    expect(commands()).toEqual([]);
    await userEvent.click(button);
    await waitFor(() => expect(commands()).toEqual(["biometric_read"]));
    expect(toasts).toEqual([]);
  });

  it.each<[string, Reply, string, boolean]>([
    [
      "a passing failure of the service",
      { status: 503, body: { errors: [{ title: "Down" }] } },
      "danger: Windows Hello sign-in didn't go through. Try again in a moment.",
      true,
    ],
    [
      "too many requests",
      { status: 429, body: { errors: [{ title: "Slow down" }] } },
      "danger: Windows Hello sign-in didn't go through. Try again in a moment.",
      true,
    ],
    ["a network failure", "network", "danger: We couldn't reach the server. Check your connection.", true],
    [
      "a refused credential",
      { status: 401, body: { errors: [{ title: "Unknown" }] } },
      "danger: Sign in with your password and turn Windows Hello on again.",
      false,
    ],
  ])("after %s the enrolment stays or goes as the failure means", async (_what, reply, toast, kept) => {
    bridge.reply("biometric_read", { id: 3, secret: "sek-3" });
    service(() => reply);
    const { store } = await signInPage();
    await waitFor(() => expect(labels()).toEqual([toast]));
    expect(store.getState().biometric.credentialId).toBe(kept ? 3 : null);
    expect(commands().includes("biometric_clear")).toBe(!kept);
    expect(JSON.stringify(toasts)).not.toContain("sek-3");
  });

  it("forgets an enrolment whose entry is gone from this computer, before asking the service", async () => {
    bridge.reply("biometric_read", { reject: "invalidated" });
    const seen = service(() => ({ status: 200 }));
    const { store } = await signInPage();
    await waitFor(() => expect(store.getState().biometric.credentialId).toBeNull());
    expect(seen).toEqual([]);
    expect(labels()).toEqual(["danger: Sign in with your password and turn Windows Hello on again."]);
  });

  it("shows nothing on a computer that is not enrolled", async () => {
    await signInPage(null);
    await screen.findByRole("button", { name: "Sign in" });
    expect(screen.queryByRole("button", { name: /Windows Hello/ })).toBeNull();
  });
});

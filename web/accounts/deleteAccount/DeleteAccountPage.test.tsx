import { act, configure, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "@/core/i18n";
import { biometricEnabled } from "@/accounts/biometric/biometricSlice";
import { signedIn } from "@/core/store";
import { renderPages, scriptService, type Reply, type SeenRequest } from "@/test/authPages";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { sessionUser } from "@/test/storeFixture";
import { shownToasts as toasts } from "@/test/toastRecorder";
import { DeleteAccountPage } from "./DeleteAccountPage";
import { deletionCodeInput } from "./deletionProof";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

configure({ asyncUtilTimeout: 5_000 });
const user = sessionUser({ id: 7, email: "ana@example.com" });
let bridge: FakeBridge;

beforeAll(() => i18n.changeLanguage("en-US"));
beforeEach(() => {
  toasts.length = 0;
  bridge = installFakeBridge();
});
afterEach(() => {
  bridge.uninstall();
  vi.unstubAllGlobals();
});

const deletions = (seen: SeenRequest[]) => seen.filter((r) => r.method === "DELETE").map((r) => r.body);
const button = (name: string) => screen.getByRole("button", { name });

async function openPage(respond: (r: SeenRequest) => Reply, enrolled = false) {
  const seen = scriptService(respond);
  const made = await renderPages({ "/settings/delete-account": <DeleteAccountPage /> }, [
    "/settings",
    "/settings/delete-account",
  ]);
  act(() => {
    made.store.dispatch(signedIn({ token: "tok-1", user }));
    if (enrolled) made.store.dispatch(biometricEnabled({ credentialId: 3, email: user.email }));
  });
  await userEvent.click(await screen.findByRole("button", { name: "I understand, continue" }));
  await screen.findByRole("heading", { name: "Confirm it's you" });
  return { ...made, seen };
}

describe("deleting the account", { timeout: 20_000 }, () => {
  it("keeps only digits in the code field and deletes with six of them, then clears the entry and signs out", async () => {
    const { store, seen } = await openPage(() => ({ status: 200, body: { data: null } }));
    expect(screen.getByText("Step 2 of 3")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Confirm with Windows Hello" })).toBeNull();
    await userEvent.click(button("Email me a code"));
    const field = await screen.findByRole("textbox", { name: "Code sent to ana@example.com" });
    expect(labelsNow()).toEqual(["success: We sent a code to ana@example.com."]);
    expect(button("Resend code")).toBeInTheDocument();

    await userEvent.type(field, "12a345");
    expect(field).toHaveValue("12345");
    expect(button("I understand, continue")).toBeDisabled();
    await userEvent.type(field, "6");
    await userEvent.click(button("I understand, continue"));

    expect(await screen.findByText(/You're about to delete ana@example.com/)).toBeInTheDocument();
    await userEvent.click(button("Delete my account forever"));
    await waitFor(() => expect(store.getState().auth.token).toBeNull());
    expect(deletions(seen)).toEqual([{ code: "123456" }]);
    expect(commands()).toEqual(["biometric_clear"]);
    expect(labelsNow()).toContain("success: Your account was deleted.");
  });

  it("proves presence with the reader, and goes back to the proof with nothing kept when refused", async () => {
    bridge.reply("biometric_read", { id: 3, secret: "sek-3" });
    const { store, seen } = await openPage(
      (r) =>
        r.method === "DELETE"
          ? { status: 422, body: { errors: [{ title: "The credential is not valid." }] } }
          : { status: 200, body: { data: null } },
      true,
    );
    await userEvent.click(button("Confirm with Windows Hello"));
    expect(bridge.calls.find((c) => c.command === "biometric_read")?.args).toEqual({
      reason: "Confirm to delete your account",
    });
    await userEvent.click(await screen.findByRole("button", { name: "Delete my account forever" }));
    await screen.findByRole("heading", { name: "Confirm it's you" });
    expect(deletions(seen)).toEqual([{ biometric_credential_id: 3, biometric_secret: "sek-3" }]);
    expect(labelsNow()).toEqual(["danger: The credential is not valid."]);
    expect(store.getState().auth.token).toBe("tok-1");
    expect(store.getState().biometric.credentialId).toBe(3);
    expect(JSON.stringify(store.getState())).not.toContain("sek-3");
  });

  it("stays on the proof without a word when the check is canceled, and says so when it is unavailable", async () => {
    await openPage(() => ({ status: 200, body: { data: null } }), true);
    bridge.reply("biometric_read", { reject: "canceled" });
    await userEvent.click(button("Confirm with Windows Hello"));
    await waitFor(() => expect(commands()).toEqual(["biometric_read"]));
    expect(toasts).toEqual([]);
    bridge.reply("biometric_read", { reject: "invalidated" });
    await userEvent.click(button("Confirm with Windows Hello"));
    await waitFor(() =>
      expect(labelsNow()).toEqual(["danger: Windows Hello is unavailable right now. Use your password."]),
    );
    expect(screen.getByRole("heading", { name: "Confirm it's you" })).toBeInTheDocument();
  });

  it("a refused deletion leaves the code field empty for a new code", async () => {
    const { seen } = await openPage((r) =>
      r.method === "DELETE"
        ? { status: 422, body: { errors: [{ title: "Wrong code.", source: { pointer: "/code" } }] } }
        : { status: 200, body: { data: null } },
    );
    await userEvent.click(button("Email me a code"));
    await userEvent.type(await screen.findByRole("textbox", { name: /Code sent to/ }), "654321");
    await userEvent.click(button("I understand, continue"));
    await userEvent.click(await screen.findByRole("button", { name: "Delete my account forever" }));
    const field = await screen.findByRole("textbox", { name: /Code sent to/ });
    expect(field).toHaveValue("");
    expect(deletions(seen)).toHaveLength(1);
    expect(commands()).toEqual([]);
  });
});

it.each([
  ["123456", "123456"],
  ["12 34-56", "123456"],
  ["1234567", "123456"],
  ["abc", ""],
])("the code field keeps %j as %j", (typed, kept) => {
  expect(deletionCodeInput(typed)).toBe(kept);
});

const commands = () => bridge.calls.map((c) => c.command);
const labelsNow = () => toasts.map((t) => `${t.variant}: ${t.label}`);

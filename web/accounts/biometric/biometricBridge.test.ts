import { afterEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { biometricBridge, BiometricError, promptReason } from "./biometricBridge";
import { signInFailure } from "./signInFailure";

const prompt = { title: "Tembrio", subtitle: "Confirm to continue", cancel: "Cancel" };
let bridge: FakeBridge | null = null;
afterEach(() => {
  bridge?.uninstall();
  bridge = null;
});

async function codeOf(call: Promise<unknown>): Promise<string> {
  try {
    await call;
    return "resolved";
  } catch (error) {
    return error instanceof BiometricError ? error.code : `other: ${String(error)}`;
  }
}

describe("the biometric bridge inside the desktop host", () => {
  it.each([
    ["canceled", "canceled"],
    ["invalidated", "invalidated"],
    ["unavailable", "unavailable"],
    ["invalid args `reason` for command `biometric_read`: missing required key reason", "unavailable"],
    ["Canceled", "unavailable"],
  ])("read and save turn the host's %j into %j", async (hostText, code) => {
    bridge = installFakeBridge();
    bridge.reply("biometric_read", { reject: hostText });
    bridge.reply("biometric_save", { reject: hostText });
    expect(await codeOf(biometricBridge.read(prompt))).toBe(code);
    expect(await codeOf(biometricBridge.save({ id: 1, secret: "s" }, prompt))).toBe(code);
  });

  it("sends the subtitle as the reason, or the title when the subtitle is empty", async () => {
    bridge = installFakeBridge();
    bridge.reply("biometric_read", { id: 7, secret: "s" });
    expect(await biometricBridge.read(prompt)).toEqual({ id: 7, secret: "s" });
    await biometricBridge.save({ id: 8, secret: "t" }, { ...prompt, subtitle: "" });
    expect(bridge.calls).toEqual([
      { command: "biometric_read", args: { reason: "Confirm to continue" } },
      { command: "biometric_save", args: { credential: { id: 8, secret: "t" }, reason: "Tembrio" } },
    ]);
    expect(promptReason({ ...prompt, subtitle: "" })).toBe("Tembrio");
  });

  it("refuses a reply that is not a credential, and tells availability only from a true answer", async () => {
    bridge = installFakeBridge();
    bridge.reply("biometric_read", { id: "7", secret: "s" });
    expect(await codeOf(biometricBridge.read(prompt))).toBe("unavailable");
    bridge.reply("biometric_available", "true");
    expect(await biometricBridge.isAvailable()).toBe(false);
    bridge.reply("biometric_available", { reject: "boom" });
    expect(await biometricBridge.isAvailable()).toBe(false);
    bridge.reply("biometric_available", true);
    expect(await biometricBridge.isAvailable()).toBe(true);
  });

  it("passes a failed clear on with the host's text", async () => {
    bridge = installFakeBridge();
    bridge.reply("biometric_clear", { reject: "unavailable" });
    await expect(biometricBridge.clear()).rejects.toThrow("unavailable");
  });
});

describe("the biometric bridge in a plain browser", () => {
  it("is never available, cannot read or save, and clears nothing", async () => {
    expect(await biometricBridge.isAvailable()).toBe(false);
    expect(await codeOf(biometricBridge.read(prompt))).toBe("unavailable");
    expect(await codeOf(biometricBridge.save({ id: 1, secret: "s" }, prompt))).toBe("unavailable");
    await expect(biometricBridge.clear()).resolves.toBeUndefined();
  });
});

describe("what a failed biometric sign-in means for the enrolment", () => {
  it.each([
    [new BiometricError("canceled"), "canceled"],
    [new BiometricError("unavailable"), "unavailable"],
    [new BiometricError("invalidated"), "refused"],
    [{ status: "FETCH_ERROR", error: "TypeError: Failed to fetch" }, "network"],
    [{ status: 401, data: { errors: [] } }, "refused"],
    [{ status: 403, data: null }, "refused"],
    [{ status: 404, data: null }, "refused"],
    [{ status: 410, data: null }, "refused"],
    [{ status: 422, data: null }, "refused"],
    [{ status: 429, data: null }, "passing"],
    [{ status: 500, data: null }, "passing"],
    [{ status: 503, data: null }, "passing"],
  ])("%j is %j", (error, meaning) => {
    expect(signInFailure(error)).toBe(meaning);
  });
});

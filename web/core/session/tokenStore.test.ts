import { afterEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { sessionTokenKey, tokenStore } from "./tokenStorage";

let bridge: FakeBridge | undefined;
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
  sessionStorage.clear();
});

describe("tokenStore.read", () => {
  it("reads the tab's session storage outside the desktop host", async () => {
    expect(await tokenStore.read()).toEqual({ ok: true, token: null });
    sessionStorage.setItem(sessionTokenKey, "t-1");
    expect(await tokenStore.read()).toEqual({ ok: true, token: "t-1" });
  });

  it.each([
    ["a stored token", "t-2", { ok: true, token: "t-2" }],
    ["no entry", null, { ok: true, token: null }],
    ["a reply that is not text", 42, { ok: true, token: null }],
    ["a store failure", { reject: "Keyring locked" }, { ok: false, error: "Keyring locked" }],
  ])("inside the host, %s", async (_name, reply, expected) => {
    bridge = installFakeBridge();
    sessionStorage.setItem(sessionTokenKey, "browser-only");
    bridge.reply("secure_token_read", reply);
    expect(await tokenStore.read()).toEqual(expected);
    expect(bridge.calls).toEqual([{ command: "secure_token_read", args: undefined }]);
  });
});

import { afterEach, describe, expect, it } from "vitest";
import { emitTo, invoke, isDesktopHost, listen, windowLabel } from ".";
import { sessionTokenKey, tokenStorage } from "@/core/session/tokenStorage";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";

let bridge: FakeBridge | undefined;
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
  sessionStorage.clear();
});

describe("host bridge outside the desktop host", () => {
  it("skips every call and keeps the token in session storage", async () => {
    expect(isDesktopHost()).toBe(false);
    expect(await invoke("tray_update", { update: {} })).toEqual({ kind: "skipped" });
    expect(await emitTo("main", "surface:navigate", {})).toEqual({ kind: "skipped" });
    expect(await listen("main-window-hidden", () => {})).toEqual({ kind: "skipped" });
    expect(windowLabel()).toBe("main");

    expect(await tokenStorage.save("t-1")).toEqual({ ok: true });
    expect(sessionStorage.getItem(sessionTokenKey)).toBe("t-1");
    expect(await tokenStorage.clear()).toEqual({ ok: true });
    expect(sessionStorage.getItem(sessionTokenKey)).toBeNull();
  });
});

describe("host bridge inside the desktop host", () => {
  it("passes replies and error strings through as values", async () => {
    bridge = installFakeBridge({ windowLabel: "agenda" });
    bridge.reply("device_calendar_status", "granted");
    bridge.reply("read_ics_file", { reject: "not_ics" });
    bridge.reply("wallpaper_set", { reject: new Error("The wallpaper must be sent as PNG bytes.") });

    expect(isDesktopHost()).toBe(true);
    expect(windowLabel()).toBe("agenda");
    expect(await invoke("device_calendar_status")).toEqual({ kind: "ok", value: "granted" });
    expect(await invoke("read_ics_file", { path: "/x.ics" })).toEqual({ kind: "error", error: "not_ics" });
    expect(await invoke("wallpaper_set", new Uint8Array([1]))).toEqual({
      kind: "error",
      error: "The wallpaper must be sent as PNG bytes.",
    });
    expect(bridge.calls.map((c) => c.command)).toEqual([
      "device_calendar_status",
      "read_ics_file",
      "wallpaper_set",
    ]);
  });

  it("delivers events until the listener is removed", async () => {
    bridge = installFakeBridge();
    const seen: unknown[] = [];
    const result = await listen<string>("deep-link://new-url", (e) => seen.push(e.payload));
    if (result.kind !== "ok") throw new Error("listen failed");
    bridge.deliver("deep-link://new-url", "tembrio://auth?code=1");
    await result.value();
    bridge.deliver("deep-link://new-url", "tembrio://auth?code=2");
    expect(seen).toEqual(["tembrio://auth?code=1"]);
    expect(bridge.listenerCount("deep-link://new-url")).toBe(0);
  });

  it("stores the token through the credential-store commands, never in browser storage", async () => {
    bridge = installFakeBridge();
    bridge.reply("secure_token_clear", { reject: "Credential store unavailable" });
    expect(await tokenStorage.save("t-2")).toEqual({ ok: true });
    expect(await tokenStorage.clear()).toEqual({ ok: false, error: "Credential store unavailable" });
    expect(bridge.calls).toEqual([
      { command: "secure_token_save", args: { token: "t-2" } },
      { command: "secure_token_clear", args: undefined },
    ]);
    expect(sessionStorage.getItem(sessionTokenKey)).toBeNull();
  });
});

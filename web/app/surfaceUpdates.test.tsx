import { act } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { renderSurface } from "@/test/surfacePages";
import type { Surface } from "./parseSurface";
import { SurfaceApp } from "./SurfaceApp";

let bridge: FakeBridge | undefined;
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
});

describe("the agenda and widget windows", () => {
  it.each([
    ["agenda", { kind: "agenda" }],
    ["widget-1", { kind: "widget", id: 1 }],
  ] as [string, Surface][])("%s never checks for an update, also on focus", async (label, surface) => {
    bridge = installFakeBridge({ windowLabel: label });
    bridge.reply("plugin:updater|check", {
      rid: 1,
      version: "9.0.0",
      currentVersion: "1.0.0",
      date: null,
      body: "",
    });
    const { view } = await renderSurface(<SurfaceApp surface={surface} />);
    for (let i = 0; i < 3; i++) act(() => void window.dispatchEvent(new Event("focus")));
    await act(() => new Promise((ok) => setTimeout(ok, 50)));
    expect(bridge.calls.filter((c) => c.command.startsWith("plugin:updater|"))).toEqual([]);
    expect(view.queryByRole("dialog", { name: "A new version is out" })).toBeNull();
  });
});

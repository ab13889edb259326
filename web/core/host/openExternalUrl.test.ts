import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { externalUrlScheme, openExternalUrl } from "./openExternalUrl";

let bridge: FakeBridge | undefined;
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
});

describe("openExternalUrl", () => {
  it.each([
    ["https://meet.example.com/abc", "main", "ok"],
    ["HTTP://example.com", "agenda", "ok"],
    ["mailto:ana@example.com", "widget-2", "ok"],
    ["tel:+525512345678", "agenda", "ok"],
    ["webcal://example.com/cal.ics", "main", "ok"],
    ["webcal://example.com/cal.ics", "agenda", "scheme"],
    ["file:///etc/passwd", "main", "scheme"],
    ["javascript:alert(1)", "main", "scheme"],
    ["ms-settings:privacy", "main", "scheme"],
    ["app://localhost/index.html", "main", "scheme"],
    ["not a url", "main", "invalid"],
    ["", "main", "invalid"],
  ])("%s from %s: %s", (url, window, verdict) => {
    expect(externalUrlScheme(url, window)).toBe(verdict);
  });

  it("inside the host uses only the opener, also when it fails", async () => {
    bridge = installFakeBridge();
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(await openExternalUrl("https://example.com/a")).toEqual({ kind: "opened" });
    bridge.reply("plugin:opener|open_url", { reject: "Not allowed to open url https://example.com/b" });
    expect(await openExternalUrl("https://example.com/b")).toMatchObject({ kind: "failed" });
    expect(await openExternalUrl("file:///tmp/x")).toEqual({ kind: "refused", reason: "scheme" });
    expect(bridge.calls).toEqual([
      { command: "plugin:opener|open_url", args: { url: "https://example.com/a" } },
      { command: "plugin:opener|open_url", args: { url: "https://example.com/b" } },
    ]);
    expect(open).not.toHaveBeenCalled();
  });

  it("in a plain browser opens a new window without a way back to this page", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    expect(await openExternalUrl("https://example.com/")).toEqual({ kind: "opened" });
    expect(await openExternalUrl("javascript:alert(1)")).toEqual({ kind: "refused", reason: "scheme" });
    expect(open.mock.calls).toEqual([["https://example.com/", "_blank", "noopener"]]);
  });
});

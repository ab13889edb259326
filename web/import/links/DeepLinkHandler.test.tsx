import { act, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { forgetPendingBrowserFlows, noteBrowserFlowStarted, pendingFlowLifetimeMs } from "@/accounts";
import { selectIsAuthenticated } from "@/core/store";
import { renderImportWindow, shownPath } from "@/test/importPages";
import { shownToasts } from "@/test/toastRecorder";
import type { FakeBridge } from "@/test/fakeBridge";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

// Room for a busy machine; the page itself answers in milliseconds.
const slow = { timeout: 5000 };

let bridge: FakeBridge | undefined;
beforeEach(() => {
  shownToasts.length = 0;
  forgetPendingBrowserFlows();
});
afterEach(() => bridge?.uninstall());

const exchangeAnswer = { data: { token: "tok-9", user: { id: 9, name: "Eva", email: "eva@example.com" } } };

async function start(signedIn: boolean) {
  const made = await renderImportWindow({
    signedIn,
    service: (r) => (r.path === "auth/desktop/exchange" ? { body: exchangeAnswer } : undefined),
  });
  bridge = made.bridge;
  await waitFor(() => expect(made.bridge.listenerCount("deep-link://new-url")).toBe(1), slow);
  const link = (url: string) => act(() => made.bridge.deliver("deep-link://new-url", [url]));
  const exchanges = () => made.sent.filter((r) => r.path === "auth/desktop/exchange");
  return { ...made, link, exchanges };
}

describe("the browser sign-in's return", () => {
  it("ignores an auth link that no sign-in started here waits for, and says so without its code", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { link, exchanges, store } = await start(false);
    link("tembrio://auth?code=secret-code-1");
    await new Promise((r) => setTimeout(r, 20));
    expect(exchanges()).toHaveLength(0);
    expect(selectIsAuthenticated(store.getState())).toBe(false);
    expect(warn).toHaveBeenCalledTimes(1);
    expect(JSON.stringify(warn.mock.calls)).not.toContain("secret-code-1");
  });

  it("signs in once with the code of a pending sign-in; a second link is ignored", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    noteBrowserFlowStarted("signin");
    const { link, exchanges, store } = await start(false);
    link("tembrio://auth?code=c1");
    await waitFor(() => expect(selectIsAuthenticated(store.getState())).toBe(true), slow);
    expect(exchanges().map((r) => r.body)).toEqual([{ code: "c1", device_name: expect.any(String) }]);
    link("tembrio://auth?code=c2");
    await new Promise((r) => setTimeout(r, 20));
    expect(exchanges()).toHaveLength(1);
  });

  it("drops a pending sign-in after ten minutes", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    noteBrowserFlowStarted("signup", Date.now() - pendingFlowLifetimeMs - 1);
    const { link, exchanges } = await start(false);
    link("tembrio://auth?code=late");
    await new Promise((r) => setTimeout(r, 20));
    expect(exchanges()).toHaveLength(0);
  });

  it("confirms a pending connection and shows a failure's message as given", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    noteBrowserFlowStarted("connect");
    noteBrowserFlowStarted("link");
    const { link } = await start(true);
    link("tembrio://oauth-done?provider=google&email=eva%40example.com&intent=connect&status=ok");
    link("tembrio://oauth-done?provider=google&intent=link&status=error&message=%3Cb%3ETaken%3C%2Fb%3E");
    link("tembrio://oauth-done?provider=google&intent=connect&status=ok");
    expect(shownToasts.map((t) => [t.label, t.variant])).toEqual([
      ["Connected eva@example.com", "success"],
      ["<b>Taken</b>", "danger"],
    ]);
  });
});

describe("shared events", () => {
  it("holds a shared event's token until someone signs in", async () => {
    noteBrowserFlowStarted("signin");
    const { link, store } = await start(false);
    link("tembrio://e/Ab12");
    link("tembrio://e/Cd34");
    expect(shownPath()).toBe("/");
    link("tembrio://auth?code=c1");
    await waitFor(() => expect(selectIsAuthenticated(store.getState())).toBe(true), slow);
    await waitFor(() => expect(shownPath()).toBe("/e/Cd34"), slow);
  });
});

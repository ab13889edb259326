import { act, render } from "@testing-library/react";
import { Provider } from "react-redux";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { signedIn, widgetAdded, widgetChanged, widgetsToggled, type Widget } from "@/core/store";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { sessionUser, startedStore } from "@/test/storeFixture";
import { SurfaceBridge } from "./SurfaceBridge";

let bridge: FakeBridge | undefined;
afterEach(() => {
  bridge?.uninstall();
  bridge = undefined;
});

async function mountBridge(signIn = true) {
  const made = await startedStore();
  if (signIn) made.store.dispatch(signedIn({ token: "t", user: sessionUser() }));
  const view = render(
    <Provider store={made.store}>
      <MemoryRouter>
        <SurfaceBridge />
      </MemoryRouter>
    </Provider>,
  );
  await act(async () => {});
  return { ...made, view };
}

const syncs = () => bridge?.calls.filter((c) => c.command === "widgets_sync").map((c) => c.args) ?? [];
const configs = () => bridge?.emitted.filter((e) => e.event === "widget:config") ?? [];
const widget = (id: number, changes: Partial<Widget> = {}): Widget => ({
  id,
  accent: "coral",
  layout: "next",
  mode: "desktop",
  theme: "auto",
  ...changes,
});

describe("SurfaceBridge", () => {
  it("syncs the effective list, then hands each window its settings; off closes them all", async () => {
    bridge = installFakeBridge();
    const { store, view } = await mountBridge();
    expect(syncs()).toEqual([{ widgets: [] }]);

    await act(async () => void store.dispatch(widgetAdded()));
    await act(async () => void store.dispatch(widgetAdded()));
    await act(
      async () => void store.dispatch(widgetChanged({ id: 2, changes: { layout: "week", mode: "top" } })),
    );
    expect(syncs().at(-1)).toEqual({
      widgets: [
        { id: 1, onTop: false, width: 300, height: 160 },
        { id: 2, onTop: true, width: 360, height: 330 },
      ],
    });
    expect(configs().slice(-2)).toEqual([
      { target: "widget-1", event: "widget:config", payload: widget(1) },
      { target: "widget-2", event: "widget:config", payload: widget(2, { layout: "week", mode: "top" }) },
    ]);

    // A window that loaded late asks again and gets its record; an unknown id gets nothing.
    const before = configs().length;
    act(() => bridge?.deliver("widget:ready", { id: 2 }));
    act(() => bridge?.deliver("widget:ready", { id: 9 }));
    await act(async () => {});
    expect(configs().slice(before)).toEqual([
      { target: "widget-2", event: "widget:config", payload: widget(2, { layout: "week", mode: "top" }) },
    ]);

    await act(async () => void store.dispatch(widgetsToggled(false)));
    expect(syncs().at(-1)).toEqual({ widgets: [] });

    await act(async () => void store.dispatch(widgetsToggled(true)));
    const count = syncs().length;
    view.unmount();
    expect(syncs().slice(count)).toEqual([{ widgets: [] }]);
  });

  it("logs a failed sync and sends no settings", async () => {
    bridge = installFakeBridge();
    bridge.reply("widgets_sync", { reject: "injected failure of on_top:1" });
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    const { store } = await mountBridge();
    await act(async () => void store.dispatch(widgetAdded()));
    expect(logged).toHaveBeenCalledWith("Widget windows failed", "injected failure of on_top:1");
    expect(configs()).toEqual([]);
  });

  it("does nothing until the signed-in user is known", async () => {
    bridge = installFakeBridge();
    await mountBridge(false);
    expect(syncs()).toEqual([]);
  });
});

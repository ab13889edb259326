import { render, screen } from "@testing-library/react";
import { Profiler, type ComponentType } from "react";
import { Provider } from "react-redux";
import { afterEach, describe, expect, it, vi } from "vitest";
import { memoryStorage, recordingTokenStorage, sessionUser } from "@/test/storeFixture";
import { makeStore } from "@/core/store";
import { AppRoutes } from "@/core/shell";
import { mainLayoutParts } from "./mainLayoutParts";

vi.mock("@/surfaces/alerts/constants", async (original) => ({
  ...(await original<typeof import("@/surfaces/alerts/constants")>()),
  tickMs: 40,
}));

afterEach(() => {
  vi.unstubAllGlobals();
  window.location.hash = "";
});

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

describe("the alert clock", () => {
  it("ticks in the alert engine alone, without drawing the signed-in layout again", async () => {
    vi.stubGlobal("fetch", (input: Request) =>
      Promise.resolve(
        new Response(JSON.stringify({ data: input.url.includes("/auth/me") ? sessionUser() : [] }), {
          headers: { "Content-Type": "application/json" },
        }),
      ),
    );
    const { store, stopApiListeners } = makeStore({
      storage: memoryStorage(),
      tokenStorage: recordingTokenStorage("tok"),
    });
    stopApiListeners();
    // Each part drawn inside a counter of its own: a counter draws again only when the layout does.
    let layoutDraws = 0;
    const counted: ComponentType[] = mainLayoutParts.map((Part) => () => {
      layoutDraws += 1;
      return <Part />;
    });
    let commits = 0;
    render(
      <Provider store={store}>
        <Profiler id="main" onRender={() => (commits += 1)}>
          <AppRoutes pages={{}} layoutParts={counted} />
        </Profiler>
      </Provider>,
    );
    await screen.findByRole("navigation", {}, { timeout: 5000 });
    await vi.waitFor(() => expect(store.getState().auth.user).not.toBeNull());
    await pause(500);
    const [drawsBefore, commitsBefore] = [layoutDraws, commits];
    await pause(400);

    // The clock ticked (the engine's own commits) and the layout stayed as it was.
    expect(commits).toBeGreaterThan(commitsBefore + 3);
    expect(layoutDraws).toBe(drawsBefore);
  });
});

import { render } from "@testing-library/react";
import { StrictMode } from "react";
import { Provider } from "react-redux";
import { afterEach, describe, expect, it, vi } from "vitest";
import { memoryStorage, recordingTokenStorage, sessionUser } from "@/test/storeFixture";
import { makeStore } from "@/core/store";
import { startSessionRestore, useSessionRestore } from "./useSessionRestore";

afterEach(() => vi.unstubAllGlobals());

function Restorer() {
  useSessionRestore();
  return null;
}

describe("the session restore at start", () => {
  it("reads the token and asks for the user before anything renders, and only once per store", async () => {
    const requests: string[] = [];
    vi.stubGlobal("fetch", (input: Request) => {
      requests.push(new URL(input.url).pathname);
      return Promise.resolve(
        new Response(JSON.stringify({ data: sessionUser() }), {
          headers: { "Content-Type": "application/json" },
        }),
      );
    });
    const tokens = recordingTokenStorage("tok");
    const { store, stopApiListeners } = makeStore({ storage: memoryStorage(), tokenStorage: tokens });
    stopApiListeners();

    startSessionRestore(store.dispatch);
    expect(tokens.log).toEqual(["read"]);
    await vi.waitFor(() => expect(requests).toEqual(["/api/v1/auth/me"]));

    // The window's hook, double-mounted as in development, finds the restore already started.
    render(
      <StrictMode>
        <Provider store={store}>
          <Restorer />
        </Provider>
      </StrictMode>,
    );
    await vi.waitFor(() => expect(store.getState().auth.user).not.toBeNull());
    expect(tokens.log).toEqual(["read"]);
    expect(requests).toEqual(["/api/v1/auth/me"]);
  });

  it("is started by the hook for a store the bundle did not start", async () => {
    vi.stubGlobal("fetch", () => Promise.reject(new TypeError("offline")));
    const tokens = recordingTokenStorage(null);
    const { store, stopApiListeners } = makeStore({ storage: memoryStorage(), tokenStorage: tokens });
    stopApiListeners();
    render(
      <StrictMode>
        <Provider store={store}>
          <Restorer />
        </Provider>
      </StrictMode>,
    );
    await vi.waitFor(() => expect(store.getState().auth.status).toBe("ready"));
    expect(tokens.log).toEqual(["read"]);
  });
});

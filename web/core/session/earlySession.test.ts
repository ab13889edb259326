import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "@/test/fakeBridge";
import { answerWith, type ServiceAnswer } from "@/test/serviceAnswer";
import { memoryStorage, sessionUser } from "@/test/storeFixture";
import { currentLanguage } from "@/core/i18n/i18n";
import { makeStore } from "@/core/store";
import { startEarlySession } from "./earlySession";
import { fetchSessionUser, restoreSession } from "./restoreSession";
import { sessionTokenKey } from "./tokenStorage";

const user = sessionUser({ id: 7, name: "Inés" });

/** The service: every request recorded, each answered with `answer`. */
function service(answer: ServiceAnswer) {
  const requests: { path: string; auth: string | null; language: string | null }[] = [];
  vi.stubGlobal("fetch", (input: RequestInfo | URL, init?: RequestInit) => {
    const request = new Request(input, init);
    requests.push({
      path: new URL(request.url).pathname,
      auth: request.headers.get("Authorization"),
      language: request.headers.get("Accept-Language"),
    });
    return answerWith(answer);
  });
  return requests;
}

/** The window's store with the program's own token storage, as the bundle makes it after the early start. */
function windowStore() {
  const made = makeStore({ storage: memoryStorage() });
  made.stopApiListeners();
  return made.store;
}

let bridge: FakeBridge | null = null;
afterEach(() => {
  bridge?.uninstall();
  bridge = null;
  sessionStorage.clear();
  vi.unstubAllGlobals();
});

describe("the session request sent before the bundle is evaluated", () => {
  it.each([
    ["the user", { status: 200, body: { data: user } } as ServiceAnswer, { token: "tok", user }, "tok"],
    [
      "a revoked token (401 with a JSON body)",
      { status: 401, body: { errors: [{ title: "Unauthenticated." }] } } as ServiceAnswer,
      { token: null, user: null },
      null,
    ],
    [
      "a server error",
      { status: 500, body: { errors: [] } } as ServiceAnswer,
      { token: "tok", user: null },
      "tok",
    ],
    ["no network", "offline" as ServiceAnswer, { token: "tok", user: null }, "tok"],
  ])("answered with %s, is the restore's one request", async (_name, answer, auth, stored) => {
    sessionStorage.setItem(sessionTokenKey, "tok");
    const requests = service(answer);
    const tokenRead = startEarlySession();
    // In a browser the read answers at once, so the request leaves before any other module runs.
    expect(requests).toEqual([{ path: "/api/v1/auth/me", auth: "Bearer tok", language: currentLanguage() }]);

    const store = windowStore();
    await store.dispatch(restoreSession({ tokenRead }));
    await vi.waitFor(() => expect(sessionStorage.getItem(sessionTokenKey)).toBe(stored));
    expect(store.getState().auth).toEqual({ status: "ready", ...auth });
    expect(requests).toHaveLength(1);

    // The answer is handed over once: a later request for the user asks the service.
    if (auth.token) {
      await store.dispatch(fetchSessionUser());
      expect(requests).toHaveLength(2);
    }
  });

  it("in the desktop host reads the host's store once and sends the request when it answers", async () => {
    bridge = installFakeBridge();
    bridge.reply("secure_token_read", "host-tok");
    const requests = service({ status: 200, body: { data: user } });
    const tokenRead = startEarlySession();
    expect(requests).toEqual([]);

    const store = windowStore();
    await store.dispatch(restoreSession({ tokenRead }));
    expect(store.getState().auth).toEqual({ status: "ready", token: "host-tok", user });
    expect(requests.map((r) => r.auth)).toEqual(["Bearer host-tok"]);
    expect(bridge.calls.map((c) => c.command)).toEqual(["secure_token_read"]);
  });

  it("without a stored token asks the service nothing", async () => {
    const requests = service({ status: 200, body: { data: user } });
    const store = windowStore();
    await store.dispatch(restoreSession({ tokenRead: startEarlySession() }));
    expect(store.getState().auth).toEqual({ status: "ready", token: null, user: null });
    expect(requests).toEqual([]);
  });

  it("is not handed to a request with other headers, which asks for itself", async () => {
    sessionStorage.setItem(sessionTokenKey, "tok");
    const requests = service({ status: 200, body: { data: user } });
    const tokenRead = startEarlySession("fr-FR");
    const store = windowStore();
    await store.dispatch(restoreSession({ tokenRead }));
    expect(store.getState().auth.user).toEqual(user);
    expect(requests.map((r) => r.language)).toEqual(["fr-FR", currentLanguage()]);
  });
});

import { afterEach, describe, expect, it, vi } from "vitest";
import { answerWith, type ServiceAnswer } from "@/test/serviceAnswer";
import { memoryStorage, recordingTokenStorage, sessionUser } from "@/test/storeFixture";
import { api } from "@/core/api/api";
import { makeStore } from "@/core/store";
import type { TokenStorage } from "./tokenStorage";
import { restoreSession, signOut } from "./restoreSession";

const user = sessionUser({ id: 42, name: "Ana López" });

/** Answers the service's requests in order; the last answer repeats. */
function serviceAnswers(...answers: ServiceAnswer[]) {
  const requests: { url: string; method: string; auth: string | null }[] = [];
  vi.stubGlobal("fetch", (input: Request) => {
    requests.push({ url: input.url, method: input.method, auth: input.headers.get("Authorization") });
    const answer = answers.length > 1 ? answers.shift() : answers[0];
    return answerWith(answer);
  });
  return requests;
}

function storeWith(tokens: TokenStorage & { log: string[] }) {
  const made = makeStore({ storage: memoryStorage(), tokenStorage: tokens });
  made.stopApiListeners();
  return { ...made, tokens };
}

afterEach(() => vi.unstubAllGlobals());

describe("restoreSession", () => {
  it("without a stored token signs the window out and asks the service nothing", async () => {
    const requests = serviceAnswers({ status: 200, body: { data: user } });
    const { store, tokens } = storeWith(recordingTokenStorage(null));
    expect(store.getState().auth.status).toBe("restoring");
    await store.dispatch(restoreSession());
    expect(store.getState().auth).toEqual({ status: "ready", token: null, user: null });
    expect(requests).toEqual([]);
    expect(tokens.log).toEqual(["read"]);
  });

  it("with a stored token loads the user with the bearer token", async () => {
    const requests = serviceAnswers({ status: 200, body: { data: user } });
    const { store } = storeWith(recordingTokenStorage("tok-1"));
    await store.dispatch(restoreSession());
    expect(store.getState().auth).toEqual({ status: "ready", token: "tok-1", user });
    expect(requests).toEqual([
      { url: "http://127.0.0.1:8765/api/v1/auth/me", method: "GET", auth: "Bearer tok-1" },
    ]);
    // No subscription is kept for the restore's request.
    expect(Object.values(store.getState().api.subscriptions ?? {}).filter(Boolean)).toEqual([]);
  });

  it("a revoked token (401 with a JSON body) ends the session and clears the stored entry", async () => {
    serviceAnswers({ status: 401, body: { errors: [{ title: "Unauthenticated." }] } });
    const { store, tokens } = storeWith(recordingTokenStorage("revoked"));
    await store.dispatch(restoreSession());
    // The refusal rule reads the store again: it clears only the token that was refused.
    await vi.waitFor(() => expect(tokens.log).toEqual(["read", "read", "clear"]));
    expect(store.getState().auth).toEqual({ status: "ready", token: null, user: null });
  });

  it.each([
    ["a 401 that is not JSON", { status: 401, text: "<html>proxy</html>" } as ServiceAnswer],
    ["a server error", { status: 500, body: { errors: [] } } as ServiceAnswer],
    ["no network", "offline" as ServiceAnswer],
  ])("%s keeps the token without a user record", async (_name, answer) => {
    serviceAnswers(answer);
    const { store, tokens } = storeWith(recordingTokenStorage("tok-2"));
    await store.dispatch(restoreSession());
    expect(store.getState().auth).toEqual({ status: "ready", token: "tok-2", user: null });
    expect(tokens.log).toEqual(["read"]);
  });

  it.each([
    ["a failed read", { ok: false as const, error: "Keyring locked" }],
    ["an empty token", { ok: true as const, token: "" }],
  ])("%s counts as no token and leaves the entry alone", async (_name, read) => {
    const tokens = recordingTokenStorage();
    tokens.read = () => Promise.resolve(read);
    const { store } = storeWith(tokens);
    await store.dispatch(restoreSession());
    expect(store.getState().auth).toEqual({ status: "ready", token: null, user: null });
    expect(tokens.log).toEqual([]);
  });
});

describe("an offline start", () => {
  it("loads the user once the service answers again: on focus, or after another request succeeds", async () => {
    const requests = serviceAnswers("offline", "offline", { status: 200, body: { data: user } });
    const { store } = storeWith(recordingTokenStorage("tok-3"));
    await store.dispatch(restoreSession());
    expect(store.getState().auth.user).toBeNull();

    store.dispatch(api.internalActions.onFocus());
    await vi.waitFor(() => expect(requests).toHaveLength(2));
    expect(store.getState().auth.user).toBeNull();

    store.dispatch(api.internalActions.onOnline());
    await vi.waitFor(() => expect(store.getState().auth.user).toEqual(user));
    expect(requests).toHaveLength(3);

    // Once the record is there, focus changes nothing.
    store.dispatch(api.internalActions.onFocus());
    await new Promise((r) => setTimeout(r, 20));
    expect(requests).toHaveLength(3);
  });

  it("a successful request of another endpoint brings the user back", async () => {
    const probe = api.injectEndpoints({
      endpoints: (build) => ({ insightsProbe: build.query<unknown, void>({ query: () => "me/insights" }) }),
    });
    const requests = serviceAnswers(
      "offline",
      { status: 200, body: { data: {} } },
      { status: 200, body: { data: user } },
    );
    const { store } = storeWith(recordingTokenStorage("tok-4"));
    await store.dispatch(restoreSession());
    await store.dispatch(probe.endpoints.insightsProbe.initiate(undefined, { subscribe: false }));
    await vi.waitFor(() => expect(store.getState().auth.user).toEqual(user));
    expect(requests.map((r) => r.url.replace("http://127.0.0.1:8765/api/v1/", ""))).toEqual([
      "auth/me",
      "me/insights",
      "auth/me",
    ]);
  });
});

describe("signOut", () => {
  it.each([
    ["the service confirms", { status: 200, body: { data: null } } as ServiceAnswer],
    ["the service is unreachable", "offline" as ServiceAnswer],
  ])("ends the session when %s", async (_name, answer) => {
    const requests = serviceAnswers({ status: 200, body: { data: user } }, answer);
    const { store, tokens } = storeWith(recordingTokenStorage("tok-5"));
    await store.dispatch(restoreSession());
    await store.dispatch(signOut());
    await vi.waitFor(() => expect(tokens.log).toEqual(["read", "clear"]));
    expect(store.getState().auth).toEqual({ status: "ready", token: null, user: null });
    expect(requests[1]).toMatchObject({ method: "POST", auth: "Bearer tok-5" });
  });
});

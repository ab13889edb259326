import { afterEach, describe, expect, it, vi } from "vitest";
import {
  dropEarlyRequests,
  earlyAnswerLifetimeMs,
  readEarlyRequest,
  sendEarlyRequest,
  takeEarlyResponse,
} from "./earlyRequests";

const url = "http://api.test/api/v1/me/events?start=a&end=b";
const headers = () => new Headers({ Accept: "application/json", Authorization: "Bearer t" });

afterEach(() => {
  dropEarlyRequests();
  vi.unstubAllGlobals();
});

const answer = () => vi.stubGlobal("fetch", () => Promise.resolve(Response.json({ data: [1, 2] })));

describe("an early answer", () => {
  it.each<[string, RequestInit, number, boolean]>([
    ["the same request soon after", { headers: headers() }, 1_000, true],
    ["the same request at the end of its lifetime", { headers: headers() }, earlyAnswerLifetimeMs, true],
    ["a request after its lifetime", { headers: headers() }, earlyAnswerLifetimeMs + 1, false],
    [
      "a request with another token",
      { headers: { Accept: "application/json", Authorization: "Bearer u" } },
      1,
      false,
    ],
    ["a request of another method", { method: "POST", headers: headers() }, 1, false],
  ])("is handed to %s, and only once", (_name, init, later, handed) => {
    answer();
    sendEarlyRequest(url, headers(), 0);
    expect(takeEarlyResponse(new Request(url, init), later) !== undefined).toBe(handed);
    expect(takeEarlyResponse(new Request(url, { headers: headers() }), later)).toBeUndefined();
  });

  it("is read by the sender and the client alike", async () => {
    answer();
    const own = await readEarlyRequest(url, headers());
    const taken = await takeEarlyResponse(new Request(url, { headers: headers() }));
    expect(await taken!.json()).toEqual({ data: [1, 2] });
    expect(await own.json()).toEqual({ data: [1, 2] });
  });
});

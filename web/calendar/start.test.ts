import { afterEach, describe, expect, it, vi } from "vitest";
import { answerWith, type ServiceAnswer } from "@/test/serviceAnswer";
import {
  dropEarlyRequests,
  readEarlyRequest,
  sendEarlyRequest,
  takeEarlyResponse,
} from "@/core/api/earlyRequests";
import { serviceUrl, setServiceHeaders } from "@/core/api/request";
import type { EarlyRequests } from "@/core/session/earlySession";
import { storedCalendarChoices } from "@/core/store/storedRecord";
import { setTimeZoneOverride } from "@/core/time";
import { sendFirstCalendarRequests } from "./start";

const savedTz = process.env.TZ;
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  dropEarlyRequests();
  setTimeZoneOverride(null);
  if (savedTz === undefined) delete process.env.TZ;
  else process.env.TZ = savedTz;
});

/** The paths and queries asked, each answered by `answers` in turn. */
function service(answers: Record<string, ServiceAnswer>) {
  const asked: string[] = [];
  vi.stubGlobal("fetch", (input: RequestInfo | URL) => {
    const url = new URL(String(input));
    asked.push(`${url.pathname.replace("/api/v1/", "")}${url.search}`);
    return answerWith(answers[url.pathname.replace("/api/v1/", "")]);
  });
  return asked;
}

// Through the real registry, as the start sends them.
const url = (path: string, params?: Record<string, unknown>) => serviceUrl("http://api.test", path, params);
const headers = () => setServiceHeaders(new Headers(), "en-US", "t");
const early: EarlyRequests = {
  send: (path, params) => sendEarlyRequest(url(path, params), headers()),
  read: (path, params) => readEarlyRequest(url(path, params), headers()),
};

const stored = (view: string, timeZone: string | null) =>
  storedCalendarChoices(
    JSON.stringify({ preferences: JSON.stringify({ calendarView: view, timeZone }), _persist: "{}" }),
  );

describe("the calendars page's first requests, sent at start", () => {
  it("ask for the count, then the stored view's period in the stored zone", async () => {
    process.env.TZ = "Europe/Madrid";
    vi.useFakeTimers({ now: new Date("2026-12-17T10:00:00Z"), toFake: ["Date"] });
    const asked = service({
      "me/insights": { status: 200, body: { data: { connected_accounts: 2 } } },
      "me/events": { status: 200, body: { data: [] } },
    });
    sendFirstCalendarRequests(early, stored("week", "America/New_York"));
    await vi.waitFor(() => expect(asked).toHaveLength(2));
    // The week of 13 to 20 December, midnight in New York.
    expect(asked).toEqual([
      "me/insights?tz=America%2FNew_York",
      "me/events?start=2026-12-13T05%3A00%3A00.000Z&end=2026-12-20T05%3A00%3A00.000Z",
    ]);
    // The client's own request for that period takes the answer.
    const request = new Request(
      serviceUrl("http://api.test", "me/events", {
        start: "2026-12-13T05:00:00.000Z",
        end: "2026-12-20T05:00:00.000Z",
      }),
      { headers: setServiceHeaders(new Headers(), "en-US", "t") },
    );
    expect(takeEarlyResponse(request)).toBeDefined();
  });

  it.each<[string, ServiceAnswer]>([
    ["no account connected", { status: 200, body: { data: { connected_accounts: 0 } } }],
    ["a failed count", { status: 500, body: { errors: [] } }],
    ["an answer of another shape", { status: 200, body: { data: {} } }],
    ["no network", "offline"],
  ])("ask for no events after %s", async (_name, count) => {
    const asked = service({ "me/insights": count });
    sendFirstCalendarRequests(early, stored("month", null));
    await vi.waitFor(() => expect(asked).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(asked).toEqual([expect.stringMatching(/^me\/insights\?tz=/)]);
  });
});

describe("the stored choices the start reads", () => {
  it.each<[string, string | null, { view: string; timeZone: string | null }]>([
    ["nothing stored", null, { view: "week", timeZone: null }],
    ["a damaged record", "{not json", { view: "week", timeZone: null }],
    [
      "a view and zone",
      JSON.stringify({ preferences: '{"calendarView":"year","timeZone":"Asia/Tokyo"}' }),
      { view: "year", timeZone: "Asia/Tokyo" },
    ],
    [
      "an unknown view",
      JSON.stringify({ preferences: '{"calendarView":"fortnight","timeZone":7}' }),
      { view: "week", timeZone: null },
    ],
    ["preferences not a record", JSON.stringify({ preferences: "[1]" }), { view: "week", timeZone: null }],
  ])("%s", (_name, text, choices) => {
    expect(storedCalendarChoices(text)).toEqual(choices);
  });
});

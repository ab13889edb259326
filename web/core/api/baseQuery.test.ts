// @vitest-environment node
import type { BaseQueryApi } from "@reduxjs/toolkit/query";
import { createServer, type IncomingMessage, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { sessionExpired } from "@/core/store/authSlice";
import { createBaseQuery } from "./baseQuery";
import { normalizeApiError } from "./normalizeApiError";

interface Seen {
  method: string;
  url: string;
  headers: IncomingMessage["headers"];
  body: string;
}

// Each path answers with a fixed status, content type and body.
const routes: Record<string, [number, string, string]> = {
  "/api/v1/me": [200, "application/json", JSON.stringify({ data: { id: 1 } })],
  "/api/v1/empty": [204, "application/json", ""],
  "/api/v1/unauthorised-json": [
    401,
    "application/json",
    JSON.stringify({ errors: [{ title: "Unauthenticated." }] }),
  ],
  "/api/v1/unauthorised-html": [401, "text/html", "<html><body>401</body></html>"],
  "/api/v1/server-html": [500, "text/html", "<html>Internal error</html>"],
  "/api/v1/validation": [
    422,
    "application/json",
    JSON.stringify({
      errors: [
        { title: "Invalid", detail: "The email is taken.", source: { pointer: "/email" } },
        { title: "The email is malformed.", source: { pointer: "/email" } },
        { title: "Starts too early.", source: { pointer: "/options/0/starts_at" } },
        { title: "Some fields are wrong.", source: {} },
        { title: "Second general message." },
      ],
    }),
  ],
};

let server: Server;
let origin: string;
let closedOrigin: string;
const seen: Seen[] = [];

beforeAll(async () => {
  server = createServer((req, res) => {
    let body = "";
    req.on("data", (chunk: Buffer) => (body += chunk.toString("latin1")));
    req.on("end", () => {
      seen.push({ method: req.method ?? "", url: req.url ?? "", headers: req.headers, body });
      const [status, type, payload] = routes[(req.url ?? "").split("?")[0] ?? ""] ?? [
        404,
        "application/json",
        "{}",
      ];
      res.writeHead(status, { "Content-Type": type }).end(payload);
    });
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;

  // A port that was just free and is now closed: the request fails before any answer.
  const probe = createServer();
  await new Promise<void>((resolve) => probe.listen(0, "127.0.0.1", resolve));
  closedOrigin = `http://127.0.0.1:${(probe.address() as AddressInfo).port}`;
  await new Promise<void>((resolve) => probe.close(() => resolve()));
});

afterAll(() => new Promise<void>((resolve) => server.close(() => resolve())));

function harness(token: string | null, apiUrl = origin, language = "en-US") {
  const state = { auth: { status: "ready" as const, token, user: null } };
  const dispatched: unknown[] = [];
  const api: BaseQueryApi = {
    signal: new AbortController().signal,
    abort: () => {},
    dispatch: (action: unknown) => {
      dispatched.push(action);
      return action;
    },
    getState: () => state,
    extra: undefined,
    endpoint: "test",
    type: "query",
  };
  const baseQuery = createBaseQuery({ apiUrl, language: () => language });
  return { run: (args: Parameters<typeof baseQuery>[0]) => baseQuery(args, api, {}), dispatched };
}

function lastRequest(): Seen {
  const request = seen.at(-1);
  if (!request) throw new Error("no request reached the server");
  return request;
}

describe("base query against a local server", () => {
  it("sends the bearer token, language and JSON headers below /api/v1/", async () => {
    const { run } = harness("tok-123", `${origin}/`);
    const result = await run({ url: "me", params: { from: 1, to: undefined, q: null, tag: ["a", "b"] } });
    expect(result.data).toEqual({ data: { id: 1 } });
    const request = lastRequest();
    expect(request.url).toBe("/api/v1/me?from=1&tag=a&tag=b");
    expect(request.headers).toMatchObject({
      accept: "application/json",
      "accept-language": "en-US",
      authorization: "Bearer tok-123",
    });
  });

  it("sends no authorization without a token, plain objects as JSON and forms as multipart", async () => {
    const { run } = harness(null, origin, "");
    await run({ url: "me", method: "POST", body: { email: "ana@example.com" } });
    let request = lastRequest();
    expect(request.headers.authorization).toBeUndefined();
    expect(request.headers["accept-language"]).toBe("es-MX");
    expect(request.headers["content-type"]).toBe("application/json");
    expect(JSON.parse(request.body)).toEqual({ email: "ana@example.com" });

    const form = new FormData();
    form.append("file", new Blob(["BEGIN:VCALENDAR"], { type: "text/calendar" }), "a.ics");
    await run({ url: "me", method: "POST", body: form });
    request = lastRequest();
    expect(request.headers["content-type"]).toMatch(/^multipart\/form-data; boundary=/);
    expect(request.body).toContain("BEGIN:VCALENDAR");
  });

  it("reads an empty success body as null", async () => {
    expect((await harness("t").run("empty")).data).toBeNull();
  });

  it.each([
    ["401 with a JSON body while a token is held", "tok", "unauthorised-json", 401, true],
    ["401 with a JSON body and no token", null, "unauthorised-json", 401, false],
    ["401 with an HTML body while a token is held", "tok", "unauthorised-html", "PARSING_ERROR", false],
    ["500 with an HTML body", "tok", "server-html", "PARSING_ERROR", false],
  ] as const)("%s", async (_name, token, path, status, endsSession) => {
    const { run, dispatched } = harness(token);
    const result = await run(path);
    expect(result.error?.status).toBe(status);
    expect(dispatched).toEqual(endsSession ? [sessionExpired()] : []);
  });

  it("turns errors into what forms and toasts need", async () => {
    const { run } = harness("tok");
    expect(normalizeApiError((await run("validation")).error)).toEqual({
      status: 422,
      message: "Some fields are wrong.",
      fields: { email: "The email is taken.", "options.0.starts_at": "Starts too early." },
      network: false,
    });
    expect(normalizeApiError((await run("server-html")).error)).toEqual({
      status: null,
      message: null,
      fields: {},
      network: false,
    });
    expect(normalizeApiError((await run("unauthorised-json")).error)).toMatchObject({
      status: 401,
      message: "Unauthenticated.",
    });
  });

  it("reports a request that never got an answer as a network failure", async () => {
    const { run, dispatched } = harness("tok", closedOrigin);
    const result = await run("me");
    expect(result.error?.status).toBe("FETCH_ERROR");
    expect(normalizeApiError(result.error)).toEqual({
      status: null,
      message: null,
      fields: {},
      network: true,
    });
    expect(dispatched).toEqual([]);
  });
});

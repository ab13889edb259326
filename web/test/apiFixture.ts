// Test support: a store wired to the real API object, with fetch replaced by a recorder or redirected
// to a local stand-in. Not imported by the application.
import { vi } from "vitest";
import { appConfig } from "@/core/config";
import { startedStore } from "./storeFixture";

export interface SentRequest {
  method: string;
  path: string;
  query: Record<string, string>;
  contentType: string | null;
  authorization: string | null;
  body: unknown;
}

type Answer = { status?: number; body?: unknown };

/** Reads what the client sent: path below /api/v1/, query, and the body as JSON or "multipart". */
export async function describeRequest(request: Request): Promise<SentRequest> {
  const url = new URL(request.url);
  const type = request.headers.get("content-type");
  const text = await request.text();
  let body: unknown = undefined;
  if (type?.startsWith("multipart/form-data")) body = "multipart";
  else if (text) body = JSON.parse(text);
  return {
    method: request.method,
    path: url.pathname.replace(/^\/api\/v1\//, ""),
    query: Object.fromEntries(url.searchParams),
    contentType: type,
    authorization: request.headers.get("authorization"),
    body,
  };
}

/** Replaces fetch: every request is recorded and answered by `answer` (a 200 envelope by default). */
export function recordFetch(answer: (request: SentRequest) => Answer | Promise<Answer> = () => ({})) {
  const sent: SentRequest[] = [];
  vi.stubGlobal("fetch", async (input: Request) => {
    const request = await describeRequest(input);
    sent.push(request);
    const { status = 200, body = { data: { slots: [] }, message: "Done." } } = await answer(request);
    return new Response(body === null ? null : JSON.stringify(body), {
      status,
      headers: { "Content-Type": "application/json" },
    });
  });
  return sent;
}

/** Sends the client's requests to a stand-in at `origin` instead of the configured API host. */
export function redirectFetch(origin: string): void {
  const real = globalThis.fetch;
  vi.stubGlobal("fetch", async (input: Request | string, init?: RequestInit) => {
    if (typeof input === "string") return real(input, init);
    const body = input.method === "GET" || input.method === "HEAD" ? undefined : await input.arrayBuffer();
    return real(input.url.replace(appConfig.apiUrl, origin), {
      method: input.method,
      headers: input.headers,
      body,
    });
  });
}

export const storeForTests = startedStore;

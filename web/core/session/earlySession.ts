// The stored token's read and the session request, sent before the rest of the bundle is evaluated: this
// module imports neither the store nor the service client, so a module that imports it first runs it
// ahead of them. The session restore then takes over the read, and the client's first request for the
// same user hands back this request's answer instead of asking again.
import { apiBaseUrl, setServiceHeaders } from "@/core/api/request";
import { appConfig } from "@/core/config/appConfig";
import { detectLanguage } from "@/core/i18n/languages";
import { readTokenNow, type TokenReadResult } from "./tokenStorage";

/** Where the service answers who is signed in, below the API's base address. */
export const sessionUserPath = "auth/me";

interface EarlyRequest {
  url: string;
  headers: Headers;
  response: Promise<Response>;
}

let early: EarlyRequest | null = null;

function send(language: string, read: TokenReadResult): TokenReadResult {
  // No token, or a failed read: the restore signs the window out and nothing is asked.
  if (!read.ok || !read.token) return read;
  const url = new URL(sessionUserPath, apiBaseUrl(appConfig.apiUrl)).href;
  const headers = setServiceHeaders(new Headers(), language, read.token);
  const response = fetch(url, { headers });
  // A failure is the taker's to report; until then it is no unhandled rejection.
  response.catch(() => {});
  early = { url, headers, response };
  return read;
}

/**
 * Reads the token and, with one, sends the session request: at once where the read answers at once (in a
 * browser), when the host answers in the desktop host. `language` is the one the client's first request
 * will carry, the translations' start language. Answers the read for the session restore to take over.
 */
export function startEarlySession(language: string = detectLanguage()): Promise<TokenReadResult> {
  early = null;
  const read = readTokenNow();
  return read instanceof Promise
    ? read.then((result) => send(language, result))
    : Promise.resolve(send(language, read));
}

function sameHeaders(a: Headers, b: Headers): boolean {
  const [left, right] = [[...a], [...b]];
  return (
    left.length === right.length &&
    left.every(([name, value], i) => right[i]?.[0] === name && right[i]?.[1] === value)
  );
}

/**
 * The early request's answer, for the first request the client makes to its address: handed over when
 * that request is the same (method, headers), otherwise dropped so the client asks for itself. Either
 * way only once, so a later request never gets an old answer.
 */
export function takeEarlyResponse(request: Request): Promise<Response> | undefined {
  if (!early || request.url !== early.url) return undefined;
  const taken = early;
  early = null;
  return request.method === "GET" && sameHeaders(request.headers, taken.headers) ? taken.response : undefined;
}

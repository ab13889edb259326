// The stored token's read and the session request, sent before the rest of the bundle is evaluated: this
// module imports neither the store nor the service client, so a module that imports it first runs it
// ahead of them. The session restore then takes over the read, and the client's first request for the
// same user hands back this request's answer instead of asking again.
import { readEarlyRequest, sendEarlyRequest } from "@/core/api/earlyRequests";
import { serviceUrl, setServiceHeaders } from "@/core/api/request";
import { appConfig } from "@/core/config/appConfig";
import { detectLanguage } from "@/core/i18n/languages";
import { readTokenNow, type TokenReadResult } from "./tokenStorage";

/** Where the service answers who is signed in, below the API's base address. */
export const sessionUserPath = "auth/me";

/** More early GETs below the API, as the client would send them for the signed-in user. */
export interface EarlyRequests {
  send(path: string, params?: Record<string, unknown>): void;
  /** Sends, and answers a copy of the answer for the sender's own reading. */
  read(path: string, params?: Record<string, unknown>): Promise<Response>;
}

function send(
  language: string,
  read: TokenReadResult,
  more?: (early: EarlyRequests) => void,
): TokenReadResult {
  // No token, or a failed read: the restore signs the window out and nothing is asked.
  if (!read.ok || !read.token) return read;
  const { token } = read;
  const url = (path: string, params?: Record<string, unknown>) => serviceUrl(appConfig.apiUrl, path, params);
  const headers = () => setServiceHeaders(new Headers(), language, token);
  sendEarlyRequest(url(sessionUserPath), headers());
  more?.({
    send: (path, params) => sendEarlyRequest(url(path, params), headers()),
    read: (path, params) => readEarlyRequest(url(path, params), headers()),
  });
  return read;
}

/**
 * Reads the token and, with one, sends the session request and then `more`, what the window's first page
 * asks for: at once where the read answers at once (in a browser), when the host answers in the desktop
 * host. `language` is the one the client's first request will carry, the translations' start language.
 * Answers the read for the session restore to take over.
 */
export function startEarlySession(
  language: string = detectLanguage(),
  more?: (early: EarlyRequests) => void,
): Promise<TokenReadResult> {
  const read = readTokenNow();
  return read instanceof Promise
    ? read.then((result) => send(language, result, more))
    : Promise.resolve(send(language, read, more));
}

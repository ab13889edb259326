// The builders of the route table's lines. A token route under /api/v1/ is one call (`get`, `post`, …);
// `open` takes no token, `page` and `pageWithToken` answer outside /api/v1/.
import type { BodyKind, OpenHandler, Route, TokenHandler } from './context.ts';

const withToken =
  (method: string, defaultBody: BodyKind) =>
  (pattern: string, handle: TokenHandler, body: BodyKind = defaultBody): Route => ({
    method,
    pattern,
    scope: 'api',
    body,
    auth: true,
    handle,
  });

export const get = withToken('GET', 'none');
export const post = withToken('POST', 'json');
export const put = withToken('PUT', 'json');
export const patch = withToken('PATCH', 'json');
export const del = withToken('DELETE', 'json');

/** A route under /api/v1/ open without a token. */
export function open(method: string, pattern: string, handle: OpenHandler, body: BodyKind = 'json'): Route {
  return { method, pattern, scope: 'api', body, auth: false, handle };
}

/** A route outside /api/v1/ (browser pages, pictures, feeds), open without a token. */
export function page(method: string, pattern: string, handle: OpenHandler, body: BodyKind = 'none'): Route {
  return { method, pattern, scope: 'root', body, auth: false, handle };
}

/** A route outside /api/v1/ that needs a token (the real-time channel authorisation). */
export function pageWithToken(
  method: string,
  pattern: string,
  handle: TokenHandler,
  body: BodyKind = 'none',
): Route {
  return { method, pattern, scope: 'root', body, auth: true, handle };
}

// The address and headers every service request carries. Kept free of the client library so that the
// start can send the session request before the client's modules are evaluated.

export function apiBaseUrl(apiUrl: string): string {
  return `${apiUrl.replace(/\/+$/, "")}/api/v1/`;
}

/** Sets a request's service headers: JSON answers, the interface language, and the bearer token if held. */
export function setServiceHeaders(
  headers: Headers,
  language: string | undefined,
  token: string | null,
): Headers {
  headers.set("Accept", "application/json");
  headers.set("Accept-Language", language || "es-MX");
  if (token) headers.set("Authorization", `Bearer ${token}`);
  return headers;
}

/** Leaves out parameters without a value instead of sending "undefined" or "null". */
export function serializeParams(params: Record<string, unknown>): string {
  const search = new URLSearchParams();
  for (const [key, value] of Object.entries(params)) {
    if (value === undefined || value === null) continue;
    if (Array.isArray(value)) {
      for (const item of value) if (item !== undefined && item !== null) search.append(key, String(item));
    } else {
      search.append(key, String(value));
    }
  }
  return search.toString();
}

/** The address the client asks for `path` below the API with `params`, written as it writes it. */
export function serviceUrl(apiUrl: string, path: string, params?: Record<string, unknown>): string {
  const url = new URL(path, apiBaseUrl(apiUrl));
  const query = params ? serializeParams(params) : "";
  return query ? `${url.href}${url.search ? "&" : "?"}${query}` : url.href;
}

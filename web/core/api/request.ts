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

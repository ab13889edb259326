import type { ApiEnvelope } from "./types";

/**
 * A path segment from an id, a provider or a token, so nothing in it can change the path. "." and ".."
 * are dot segments to every URL parser even percent-encoded, and would collapse the address onto another
 * endpoint; their dots go encoded twice, so the address keeps its shape and the service finds no such id.
 */
export function seg(value: string | number): string {
  const text = String(value);
  return text === "." || text === ".." ? text.replaceAll(".", "%252E") : encodeURIComponent(text);
}

/** Keeps the payload of a success envelope. */
export const unwrap = <T>(response: ApiEnvelope<T>): T => response.data;

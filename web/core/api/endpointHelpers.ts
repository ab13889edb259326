import type { ApiEnvelope } from "./types";

/** A path segment from an id, a provider or a token, so nothing in it can change the path. */
export const seg = (value: string | number): string => encodeURIComponent(String(value));

/** Keeps the payload of a success envelope. */
export const unwrap = <T>(response: ApiEnvelope<T>): T => response.data;

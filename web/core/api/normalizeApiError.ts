import type { ApiErrorInfo } from "./types";

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null;
}

/** "/options/0/starts_at" → "options.0.starts_at". */
export function pointerToFieldPath(pointer: string): string {
  return pointer.replace(/^\//, "").split("/").join(".");
}

/** The client's status for a request that made no connection (or timed out), not one the service answered. */
export function isConnectionStatus(status: unknown): boolean {
  return status === "FETCH_ERROR" || status === "TIMEOUT_ERROR";
}

export function normalizeApiError(error: unknown): ApiErrorInfo {
  const info: ApiErrorInfo = { fields: {}, message: null, network: false, status: null };
  if (!isRecord(error) || !("status" in error)) return info;
  const { status } = error;
  if (typeof status !== "number") {
    info.network = isConnectionStatus(status);
    return info;
  }
  info.status = status;
  const body = error.data;
  if (!isRecord(body) || !Array.isArray(body.errors)) return info;
  // A Map keeps odd paths such as "constructor" or "__proto__" as plain fields.
  const fields = new Map<string, string>();
  for (const item of body.errors) {
    if (!isRecord(item)) continue;
    const text = typeof item.detail === "string" ? item.detail : item.title;
    if (typeof text !== "string") continue;
    const pointer = isRecord(item.source) ? item.source.pointer : undefined;
    if (typeof pointer === "string" && pointer !== "") {
      const path = pointerToFieldPath(pointer);
      if (!fields.has(path)) fields.set(path, text);
    } else if (info.message === null) {
      info.message = text;
    }
  }
  info.fields = Object.fromEntries(fields);
  return info;
}

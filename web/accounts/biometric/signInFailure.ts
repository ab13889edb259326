import { normalizeApiError } from "@/core/api";
import { isBiometricError } from "./biometricBridge";

/**
 * What a failed biometric sign-in means for the enrolment. Only a refusal of the credential itself (the
 * host has none, or the service answers that it does not know or no longer takes it) forgets the
 * enrolment; a passing failure of the service keeps it for another try.
 */
export type SignInFailure = "canceled" | "unavailable" | "network" | "passing" | "refused";

const refusalStatuses: ReadonlySet<number> = new Set([401, 403, 404, 410, 422]);

export function signInFailure(error: unknown): SignInFailure {
  if (isBiometricError(error)) return error.code === "invalidated" ? "refused" : error.code;
  const info = normalizeApiError(error);
  if (info.network) return "network";
  if (info.status !== null && refusalStatuses.has(info.status)) return "refused";
  return "passing";
}

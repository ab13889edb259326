import { invoke, isDesktopHost } from "@/core/host";

// The host's biometric commands: the secret stays behind the computer's own check, and every failure
// reaches the page as one of three codes.

export const biometricErrorCodes = ["canceled", "invalidated", "unavailable"] as const;
export type BiometricErrorCode = (typeof biometricErrorCodes)[number];

/** A failure of `read` or `save`; its message is the code alone, never the host's text. */
export class BiometricError extends Error {
  readonly code: BiometricErrorCode;
  constructor(code: BiometricErrorCode) {
    super(code);
    this.name = "BiometricError";
    this.code = code;
  }
}

export interface StoredCredential {
  id: number;
  secret: string;
}

/** The texts of a verification; the host shows one of them, the reason. */
export interface BiometricPrompt {
  title: string;
  subtitle: string;
  cancel: string;
}

export function promptReason(prompt: BiometricPrompt): string {
  return prompt.subtitle !== "" ? prompt.subtitle : prompt.title;
}

/** One of the host's codes passes through; any other text (a bad argument, a missing host) is "unavailable". */
export function biometricErrorCode(text: string): BiometricErrorCode {
  return (biometricErrorCodes as readonly string[]).includes(text)
    ? (text as BiometricErrorCode)
    : "unavailable";
}

export function isBiometricError(error: unknown, code?: BiometricErrorCode): error is BiometricError {
  return error instanceof BiometricError && (code === undefined || error.code === code);
}

function isStoredCredential(value: unknown): value is StoredCredential {
  if (typeof value !== "object" || value === null) return false;
  const { id, secret } = value as Record<string, unknown>;
  return typeof id === "number" && Number.isInteger(id) && typeof secret === "string";
}

async function isAvailable(): Promise<boolean> {
  if (!isDesktopHost()) return false;
  const result = await invoke<unknown>("biometric_available");
  return result.kind === "ok" && result.value === true;
}

async function read(prompt: BiometricPrompt): Promise<StoredCredential> {
  if (!isDesktopHost()) throw new BiometricError("unavailable");
  const result = await invoke<unknown>("biometric_read", { reason: promptReason(prompt) });
  if (result.kind === "error") throw new BiometricError(biometricErrorCode(result.error));
  if (result.kind !== "ok" || !isStoredCredential(result.value)) throw new BiometricError("unavailable");
  return { id: result.value.id, secret: result.value.secret };
}

async function save(credential: StoredCredential, prompt: BiometricPrompt): Promise<void> {
  if (!isDesktopHost()) throw new BiometricError("unavailable");
  const result = await invoke("biometric_save", { credential, reason: promptReason(prompt) });
  if (result.kind === "error") throw new BiometricError(biometricErrorCode(result.error));
}

async function clear(): Promise<void> {
  const result = await invoke("biometric_clear");
  if (result.kind === "error") throw new Error(result.error);
}

export const biometricBridge = { isAvailable, read, save, clear };

import type { DeleteAccountBody } from "@/accounts/api";

export const deletionSteps = ["info", "verify", "confirm"] as const;
export type DeletionStep = (typeof deletionSteps)[number];

export const deletionCodeLength = 6;

/** What the code field keeps of a change: its digits, at most six. */
export function deletionCodeInput(text: string): string {
  return text.replace(/\D/g, "").slice(0, deletionCodeLength);
}

export function isCompleteDeletionCode(code: string): boolean {
  return code.length === deletionCodeLength && /^\d+$/.test(code);
}

/** The proof that the account holder is present; it becomes the deletion request's body. */
export type DeletionProof = DeleteAccountBody;

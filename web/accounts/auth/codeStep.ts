// The rules of a six-digit code step (e-mail or phone): sending, the resend wait, checking the code.
import type { ApiErrorInfo } from "@/core/api";

export const codeLength = 6;
export const resendWaitSeconds = 30;
export const countdownStepMs = 1000;

export interface CodeStepState {
  code: string;
  codeError: string | null;
  countdown: number;
  sending: boolean;
  submitting: boolean;
}

export type CodeStepEvent =
  | { type: "sendStarted" }
  | { type: "sendSucceeded" }
  | { type: "sendFailed" }
  | { type: "tick" }
  | { type: "codeChanged"; code: string }
  | { type: "submitStarted" }
  | { type: "submitFailed"; codeError: string | null }
  | { type: "reset" };

export const initialCodeStep: CodeStepState = {
  code: "",
  codeError: null,
  countdown: 0,
  sending: false,
  submitting: false,
};

export function codeStepReducer(state: CodeStepState, event: CodeStepEvent): CodeStepState {
  switch (event.type) {
    case "sendStarted":
      return { ...state, sending: true };
    case "sendSucceeded":
      return { ...state, sending: false, countdown: resendWaitSeconds };
    case "sendFailed":
      return { ...state, sending: false };
    case "tick":
      return { ...state, countdown: Math.max(0, state.countdown - 1) };
    case "codeChanged":
      return { ...state, code: event.code.replace(/\D/g, "").slice(0, codeLength) };
    case "submitStarted":
      return { ...state, codeError: null, submitting: true };
    case "submitFailed":
      // A refused code empties the slots so the user can type it again at once.
      return event.codeError !== null
        ? { ...state, submitting: false, codeError: event.codeError, code: "" }
        : { ...state, submitting: false };
    case "reset":
      return initialCodeStep;
  }
}

export const canResend = (state: CodeStepState): boolean => state.countdown === 0 && !state.sending;

/** A complete code may be sent once, not while a check is running. */
export const shouldSubmit = (state: CodeStepState): boolean =>
  state.code.length === codeLength && !state.submitting;

export type FailureOutcome =
  | { kind: "codeError"; text: string }
  /** One toast; `back` returns to the previous page, except after a network failure to retry here. */
  | { kind: "toast"; back: boolean };

/** What a failed check means: a code field error stays under the input, anything else is a toast. */
export function checkFailureOutcome(
  info: ApiErrorInfo,
  codeField: "email_code" | "phone_code",
): FailureOutcome {
  const text = info.fields[codeField];
  if (text !== undefined) return { kind: "codeError", text };
  return { kind: "toast", back: !info.network };
}

/** A failed send is always a toast; it leaves the page unless the service could not be reached. */
export const sendFailureGoesBack = (info: ApiErrorInfo): boolean => !info.network;

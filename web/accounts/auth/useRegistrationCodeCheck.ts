import type { Dispatch } from "react";
import { useNavigate } from "react-router";
import { normalizeApiError, useApiErrorToaster } from "@/core/api";
import {
  checkFailureOutcome,
  codeStepReducer,
  shouldSubmit,
  type CodeStepEvent,
  type CodeStepState,
} from "./codeStep";
import { keepFormAfterFailure, releaseRegistration, type PendingRegistration } from "./pendingRegistration";

export interface RegistrationCodeCheckOptions {
  registration: PendingRegistration;
  codeField: "email_code" | "phone_code";
  state: CodeStepState;
  dispatch: Dispatch<CodeStepEvent>;
  /** Creates the account with a complete code; null while no code has been sent anywhere yet. */
  createAccount: ((code: string) => Promise<unknown>) | null;
}

/**
 * The code input's change handler: a complete code creates the account, once at a time. A refused code stays
 * under the input; any other failure is one toast and, unless the service was out of reach, back to the
 * form with what was typed kept.
 */
export function useRegistrationCodeCheck(options: RegistrationCodeCheckOptions): (text: string) => void {
  const { registration, codeField, state, dispatch, createAccount } = options;
  const navigate = useNavigate();
  const showError = useApiErrorToaster();

  const check = async (create: (code: string) => Promise<unknown>, code: string) => {
    dispatch({ type: "submitStarted" });
    try {
      await create(code);
      releaseRegistration();
    } catch (error) {
      const outcome = checkFailureOutcome(normalizeApiError(error), codeField);
      dispatch({ type: "submitFailed", codeError: outcome.kind === "codeError" ? outcome.text : null });
      if (outcome.kind === "toast") {
        showError(error);
        if (outcome.back) {
          keepFormAfterFailure(registration);
          navigate(-1);
        }
      }
    }
  };

  return (text: string) => {
    const changed: CodeStepEvent = { type: "codeChanged", code: text };
    dispatch(changed);
    // The step's own rule on the state this change leads to, so the page and the rule cannot drift apart.
    const next = codeStepReducer(state, changed);
    if (createAccount && shouldSubmit(next)) void check(createAccount, next.code);
  };
}

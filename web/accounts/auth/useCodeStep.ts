import { useCallback, useEffect, useReducer, useRef } from "react";
import { codeStepReducer, countdownStepMs, initialCodeStep } from "./codeStep";

export interface CodeStepOptions {
  /** Asks the service to send a code; rejects with the request's error. */
  send: () => Promise<unknown>;
  onSendFailed: (error: unknown) => void;
}

/** A code step's state with its resend countdown; leaving the page cancels the timer. */
export function useCodeStep(options: CodeStepOptions) {
  const [state, dispatch] = useReducer(codeStepReducer, initialCodeStep);
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });

  useEffect(() => {
    if (state.countdown <= 0) return;
    const timer = window.setTimeout(() => dispatch({ type: "tick" }), countdownStepMs);
    return () => window.clearTimeout(timer);
  }, [state.countdown]);

  const send = useCallback(async (): Promise<boolean> => {
    dispatch({ type: "sendStarted" });
    try {
      await latest.current.send();
      dispatch({ type: "sendSucceeded" });
      return true;
    } catch (error) {
      dispatch({ type: "sendFailed" });
      latest.current.onSendFailed(error);
      return false;
    }
  }, []);

  return { state, dispatch, send };
}

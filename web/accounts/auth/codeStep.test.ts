import { describe, expect, it } from "vitest";
import {
  canResend,
  checkFailureOutcome,
  codeStepReducer,
  initialCodeStep,
  sendFailureGoesBack,
  shouldSubmit,
  type CodeStepEvent,
  type CodeStepState,
} from "./codeStep";

const run = (events: CodeStepEvent[], from: CodeStepState = initialCodeStep) =>
  events.reduce(codeStepReducer, from);
const ticks = (n: number): CodeStepEvent[] => Array.from({ length: n }, () => ({ type: "tick" }));

describe("code step", () => {
  it.each<[string, CodeStepEvent[], Partial<CodeStepState>, { resend: boolean; submit: boolean }]>([
    [
      "while the first code is on its way",
      [{ type: "sendStarted" }],
      { sending: true, countdown: 0 },
      { resend: false, submit: false },
    ],
    [
      "right after a send",
      [{ type: "sendStarted" }, { type: "sendSucceeded" }],
      { countdown: 30 },
      { resend: false, submit: false },
    ],
    [
      "one second before the wait ends",
      [{ type: "sendSucceeded" }, ...ticks(29)],
      { countdown: 1 },
      { resend: false, submit: false },
    ],
    [
      "when the wait has ended, and ticks stop at 0",
      [{ type: "sendSucceeded" }, ...ticks(31)],
      { countdown: 0 },
      { resend: true, submit: false },
    ],
    [
      "after a failed send",
      [{ type: "sendStarted" }, { type: "sendFailed" }],
      { sending: false, countdown: 0 },
      { resend: true, submit: false },
    ],
    [
      "with six digits typed (other characters dropped)",
      [{ type: "codeChanged", code: "12-34 5678" }],
      { code: "123456" },
      { resend: true, submit: true },
    ],
    [
      "while the code is being checked",
      [{ type: "codeChanged", code: "123456" }, { type: "submitStarted" }],
      { submitting: true },
      { resend: true, submit: false },
    ],
    [
      "after a refused code: its text shown, the slots empty",
      [
        { type: "codeChanged", code: "123456" },
        { type: "submitStarted" },
        { type: "submitFailed", codeError: "Wrong code" },
      ],
      { submitting: false, code: "", codeError: "Wrong code" },
      { resend: true, submit: false },
    ],
    [
      "a new check clears the old error",
      [
        { type: "submitFailed", codeError: "Wrong code" },
        { type: "codeChanged", code: "654321" },
        { type: "submitStarted" },
      ],
      { codeError: null, code: "654321" },
      { resend: true, submit: false },
    ],
    [
      "another failure keeps what was typed",
      [
        { type: "codeChanged", code: "123456" },
        { type: "submitStarted" },
        { type: "submitFailed", codeError: null },
      ],
      { code: "123456", codeError: null, submitting: false },
      { resend: true, submit: true },
    ],
  ])("%s", (_name, events, expected, flags) => {
    const state = run(events);
    expect(state).toMatchObject(expected);
    expect({ resend: canResend(state), submit: shouldSubmit(state) }).toEqual(flags);
  });

  const info = (fields: Record<string, string>, network = false) => ({
    status: network ? null : 422,
    message: null,
    fields,
    network,
  });
  it.each([
    [
      "a code error stays under the input",
      info({ email_code: "Wrong code" }),
      { kind: "codeError", text: "Wrong code" },
    ],
    ["another field error returns to the form", info({ email: "Taken" }), { kind: "toast", back: true }],
    ["a network failure stays to retry", info({}, true), { kind: "toast", back: false }],
    [
      "the other step's code field is not this one's",
      info({ phone_code: "Wrong" }),
      { kind: "toast", back: true },
    ],
  ])("%s", (_name, failure, outcome) => {
    expect(checkFailureOutcome(failure, "email_code")).toEqual(outcome);
  });

  it("a failed send leaves the page unless the service could not be reached", () => {
    expect(sendFailureGoesBack(info({}, true))).toBe(false);
    expect(sendFailureGoesBack(info({ email: "Taken" }))).toBe(true);
  });
});

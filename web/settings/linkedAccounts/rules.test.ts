import { describe, expect, it } from "vitest";
import type { LinkedAccounts } from "@/accounts";
import { providerRowState } from "./rules";

const google = { provider: "google" as const, email: "ana@gmail.example" };
const outlook = { provider: "microsoft" as const, email: "ana@outlook.example" };

describe("providerRowState", () => {
  it.each<[string, LinkedAccounts, ReturnType<typeof providerRowState>]>([
    ["not linked", { accounts: [outlook], has_password: false }, { kind: "notLinked" }],
    [
      "linked beside a password",
      { accounts: [google], has_password: true },
      { kind: "linked", email: google.email, canUnlink: true },
    ],
    [
      "linked beside another provider",
      { accounts: [google, outlook], has_password: false },
      { kind: "linked", email: google.email, canUnlink: true },
    ],
    [
      "the only way to sign in",
      { accounts: [google], has_password: false },
      { kind: "linked", email: google.email, canUnlink: false },
    ],
  ])("google %s", (_, linked, state) => {
    expect(providerRowState(linked, "google")).toEqual(state);
  });
});

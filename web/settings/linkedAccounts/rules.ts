import type { LinkedAccounts, OAuthProvider } from "@/accounts";

export type ProviderRowState =
  | { kind: "notLinked" }
  | { kind: "linked"; email: string; canUnlink: true }
  /** The account's only way to sign in: unlinking it would lock the user out. */
  | { kind: "linked"; email: string; canUnlink: false };

export function providerRowState(linked: LinkedAccounts, provider: OAuthProvider): ProviderRowState {
  const account = linked.accounts.find((a) => a.provider === provider);
  if (!account) return { kind: "notLinked" };
  const otherWays = linked.has_password || linked.accounts.some((a) => a.provider !== provider);
  return otherWays
    ? { kind: "linked", email: account.email, canUnlink: true }
    : { kind: "linked", email: account.email, canUnlink: false };
}

// What the reconnect button of a broken account does.
import type { OAuthProvider } from "@/accounts/api";

export type ReconnectAction =
  | { kind: "browser"; provider: OAuthProvider }
  | { kind: "icloud"; email: string }
  /** The old link is broken, so only the name is kept. */
  | { kind: "ics"; name: string; url: "" }
  /** A device account reconnects from the device that uploads it. */
  | { kind: "none" };

export function reconnectAction(account: { provider: string; email: string }): ReconnectAction {
  switch (account.provider) {
    case "google":
    case "microsoft":
      return { kind: "browser", provider: account.provider };
    case "icloud":
      return { kind: "icloud", email: account.email };
    case "ics":
      return { kind: "ics", name: account.email, url: "" };
    default:
      return { kind: "none" };
  }
}

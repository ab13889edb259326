// Opening the service's sign-in pages in the system browser.
import { openExternalUrl, type OpenUrlResult } from "@/core/host";
import type { AppDispatch } from "@/core/store";
import { authApi, type OAuthProvider } from "@/accounts/api";
import { desktopOAuthUrl, type BrowserIntent, type TicketIntent } from "./oauthUrl";

export type BrowserStartResult =
  | { kind: "opened"; url: string }
  /** The address could not be handed to the browser. */
  | { kind: "openFailed"; error: string }
  /** The service gave no address; `error` is the request's error, for the API error toaster. */
  | { kind: "ticketFailed"; error: unknown };

function startResult(url: string, opened: OpenUrlResult): BrowserStartResult {
  switch (opened.kind) {
    case "opened":
      return { kind: "opened", url };
    case "refused":
      return { kind: "openFailed", error: `the address was refused (${opened.reason})` };
    case "failed":
      return { kind: "openFailed", error: opened.error };
  }
}

export async function openOAuthInBrowser(
  provider: OAuthProvider,
  intent: BrowserIntent,
): Promise<BrowserStartResult> {
  const url = desktopOAuthUrl(provider, intent);
  return startResult(url, await openExternalUrl(url));
}

/** A signed-in flow: the service makes a one-use address each time, opened unchanged. */
export async function openOAuthTicketInBrowser(
  dispatch: AppDispatch,
  provider: OAuthProvider,
  intent: TicketIntent,
): Promise<BrowserStartResult> {
  const request = dispatch(authApi.endpoints.desktopOAuthTicket.initiate({ intent, provider }));
  try {
    const answer = await request;
    if (answer.error !== undefined) return { kind: "ticketFailed", error: answer.error };
    return startResult(answer.data.url, await openExternalUrl(answer.data.url));
  } finally {
    request.reset();
  }
}

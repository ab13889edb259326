// Opening the service's sign-in pages in the system browser.
import type { AppDispatch } from "../../../core/store";
import { authPageApi, type OAuthProvider } from "../endpoints";
import { openExternalUrl } from "../platform";
import { desktopOAuthUrl, type BrowserIntent, type TicketIntent } from "./oauthUrl";

export async function openOAuthInBrowser(provider: OAuthProvider, intent: BrowserIntent): Promise<string> {
  const url = desktopOAuthUrl(provider, intent);
  await openExternalUrl(url);
  return url;
}

/** A signed-in flow: the service makes a one-use address each time, opened unchanged. */
export async function openOAuthTicketInBrowser(
  dispatch: AppDispatch,
  provider: OAuthProvider,
  intent: TicketIntent,
): Promise<string> {
  const request = dispatch(authPageApi.endpoints.desktopOAuthTicket.initiate({ intent, provider }));
  try {
    const { url } = await request.unwrap();
    await openExternalUrl(url);
    return url;
  } finally {
    request.reset();
  }
}

// Where a signed-out browser sign-in or sign-up starts. The address names only the provider, the intent
// and the language: no token, no user.
import { appConfig } from "@/core/config";
import { currentLanguage } from "@/core/i18n";
import type { OAuthProvider } from "@/accounts/api";

export const oauthProviders: readonly OAuthProvider[] = ["google", "microsoft"];
export type BrowserIntent = "signin" | "signup";
export type TicketIntent = "link" | "connect";

export const oauthLocale = (language: string): "en" | "es" => (language.startsWith("en") ? "en" : "es");

export function desktopOAuthUrl(
  provider: OAuthProvider,
  intent: BrowserIntent,
  language: string = currentLanguage(),
  apiUrl: string = appConfig.apiUrl,
): string {
  const path = `/desktop/oauth/${encodeURIComponent(provider)}/${encodeURIComponent(intent)}`;
  return `${apiUrl}${path}?locale=${oauthLocale(language)}`;
}

import { describe, expect, it } from "vitest";
import { desktopOAuthUrl } from "./oauthUrl";

describe("browser sign-in address", () => {
  it.each([
    ["google", "signin", "en-US", "https://api.example/desktop/oauth/google/signin?locale=en"],
    ["microsoft", "signup", "es-MX", "https://api.example/desktop/oauth/microsoft/signup?locale=es"],
    ["google", "signup", "fr-FR", "https://api.example/desktop/oauth/google/signup?locale=es"],
    ["google", "signin", "en", "https://api.example/desktop/oauth/google/signin?locale=en"],
  ] as const)("%s %s in %s", (provider, intent, language, url) => {
    expect(desktopOAuthUrl(provider, intent, language, "https://api.example")).toBe(url);
  });
});

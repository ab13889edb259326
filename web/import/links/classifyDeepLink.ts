// Which of the program's jobs a link names: a tool link, the browser sign-in's return, its outcome
// report, or a shared event.
import { appConfig } from "@/core/config";
import { parseToolLink, linkRoute, type ToolLink } from "./toolLink";

export type OAuthLinkProvider = "google" | "microsoft";

export type DeepLinkTarget =
  | { kind: "tool"; link: ToolLink }
  | { kind: "auth"; code: string }
  | {
      kind: "oauth-done";
      email: string | null;
      intent: string;
      /** Someone else's text: shown as plain text only, never longer than `linkMessageLimit`. */
      message: string | null;
      ok: boolean;
      provider: OAuthLinkProvider | null;
      reason: string | null;
    }
  | { kind: "shared-event"; token: string };

export const linkMessageLimit = 200;

function cut(text: string, limit: number): string {
  if (text.length <= limit) return text;
  const end = /[\uD800-\uDBFF]/.test(text[limit - 1] ?? "") ? limit - 1 : limit;
  return text.slice(0, end);
}

const orNull = (value: string | null): string | null => (value === null || value === "" ? null : value);

/**
 * The route of a web address on the service's API host (its path without the outer "/"), which may carry
 * the browser sign-in's return as our own scheme does; null for any other address.
 */
export function apiHostRoute(url: URL, apiUrl: string = appConfig.apiUrl): string | null {
  if (url.protocol !== "http:" && url.protocol !== "https:") return null;
  if (url.origin !== new URL(apiUrl).origin) return null;
  return url.pathname.replace(/^\/+|\/+$/g, "");
}

export function classifyDeepLink(url: URL, apiUrl: string = appConfig.apiUrl): DeepLinkTarget | null {
  const link = parseToolLink(url);
  if (link) return { kind: "tool", link };
  const ownScheme = url.protocol === "tembrio:";
  const route = ownScheme ? linkRoute(url) : apiHostRoute(url, apiUrl);
  if (route === null) return null;
  const query = url.searchParams;
  if (route === "auth") {
    const code = query.get("code") ?? "";
    return code === "" ? null : { kind: "auth", code };
  }
  if (route === "oauth-done") {
    const provider = query.get("provider");
    const message = orNull(query.get("message"));
    return {
      kind: "oauth-done",
      email: orNull(query.get("email")),
      intent: query.get("intent") ?? "",
      message: message === null ? null : cut(message, linkMessageLimit),
      ok: query.get("status") === "ok",
      provider: provider === "google" || provider === "microsoft" ? provider : null,
      reason: orNull(query.get("reason")),
    };
  }
  // Tool links and shared events come in our own scheme only.
  if (!ownScheme) return null;
  const segments = route.split("/");
  if (segments.length === 2 && segments[0] === "e" && /^[A-Za-z0-9]+$/.test(segments[1] ?? ""))
    return { kind: "shared-event", token: segments[1]! };
  return null;
}

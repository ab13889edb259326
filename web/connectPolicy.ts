// The built page's own Content-Security-Policy: everything from the page's own origin by default, the
// service and its real-time host for connections, and the few exceptions the pages need (pictures the
// service keeps, the styles the component library and the grid set inline). The host serves every page with
// a policy of its own for scripts, plug-ins, frames and forms; this part follows the service the bundle was
// built for, so it comes from the same profile.
import type { Plugin } from "vite";
import type { BuildProfile } from "./core/config/profiles.ts";
import { hostOfUrl } from "./core/realtime/hostOfUrl.ts";

export function connectSources(profile: BuildProfile): string[] {
  const { host, port, scheme } = profile.reverb;
  // The real-time client speaks WebSocket only, to the host as it reads it from the profile.
  const socket = `${scheme === "https" ? "wss" : "ws"}://${hostOfUrl(host)}:${port}`;
  const sources = ["'self'", new URL(profile.apiUrl).origin, new URL(profile.siteUrl).origin, socket];
  return [...new Set(sources)];
}

export function pagePolicy(profile: BuildProfile): string {
  const service = [...new Set([new URL(profile.apiUrl).origin, new URL(profile.siteUrl).origin])];
  return [
    "default-src 'self'",
    `connect-src ${connectSources(profile).join(" ")}`,
    // Profile photos and covers come from the service, or from a provider's picture host over https.
    `img-src 'self' data: blob: https: ${service.join(" ")}`,
    "style-src 'self' 'unsafe-inline'",
    "font-src 'self' data:",
    "media-src 'self' data: blob:",
    "form-action 'none'",
  ].join("; ");
}

export function connectPolicy(): Plugin {
  let profile: BuildProfile | undefined;
  return {
    name: "connect-policy",
    apply: "build",
    configResolved(config) {
      profile = JSON.parse(String(config.define?.__APP_PROFILE__)) as BuildProfile;
    },
    transformIndexHtml() {
      if (!profile) throw new Error("the build profile is not defined");
      return [
        {
          tag: "meta",
          attrs: {
            "http-equiv": "Content-Security-Policy",
            content: pagePolicy(profile),
          },
          injectTo: "head-prepend",
        },
      ];
    },
  };
}

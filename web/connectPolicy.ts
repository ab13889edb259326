// The hosts a page of this build may connect to, written into the built page as its own
// Content-Security-Policy. The host serves every page with a policy of its own for scripts, plug-ins and
// frames; this part follows the service the bundle was built for, so it comes from the same profile.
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
            content: `connect-src ${connectSources(profile).join(" ")}`,
          },
          injectTo: "head-prepend",
        },
      ];
    },
  };
}

// Build profiles of the front-end configuration. Plain data, read by the bundler config at build time
// and baked into the bundle; nothing at run time can switch profiles.

export interface RealtimeSettings {
  host: string;
  key: string;
  port: number;
  scheme: "http" | "https";
}

export interface BuildProfile {
  apiUrl: string;
  siteUrl: string;
  reverb: RealtimeSettings;
}

export type ProfileName = "local" | "release";

export const buildProfiles: Record<ProfileName, BuildProfile> = {
  // The stand-in service on loopback; plain http is acceptable only because it never leaves the machine.
  local: {
    apiUrl: "http://127.0.0.1:8765",
    siteUrl: "http://127.0.0.1:8765",
    reverb: { host: "127.0.0.1", key: "tembriolocalkey00001", port: 8765, scheme: "http" },
  },
  release: {
    apiUrl: "https://api.tembrio.app",
    siteUrl: "https://tembrio.app",
    reverb: { host: "ws.tembrio.app", key: "k7r2m9x4q8w1z5t3n6p0", port: 443, scheme: "https" },
  },
};

/**
 * The profile for a bundler mode: "release" (`npm run build:release`) builds the real service's hosts; every
 * other mode (plain `npm run build`, dev, tests) the local stand-in.
 */
export function profileForMode(mode: string): BuildProfile {
  return mode === "release" ? buildProfiles.release : buildProfiles.local;
}

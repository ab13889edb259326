import { describe, expect, it } from "vitest";
import { connectSources, pagePolicy } from "./connectPolicy";
import { buildProfiles } from "@/core/config/profiles";

describe("connectSources", () => {
  it("admits the page's own origin, the service and the real-time host of each profile", () => {
    expect(connectSources(buildProfiles.local)).toEqual([
      "'self'",
      "http://127.0.0.1:8765",
      "ws://127.0.0.1:8765",
    ]);
    expect(connectSources(buildProfiles.release)).toEqual([
      "'self'",
      "https://api.tembrio.app",
      "https://tembrio.app",
      "wss://ws.tembrio.app:443",
    ]);
    const written = {
      ...buildProfiles.release,
      reverb: { ...buildProfiles.release.reverb, host: "wss://ws.tembrio.app/" },
    };
    expect(connectSources(written)).toContain("wss://ws.tembrio.app:443");
  });
});

describe("pagePolicy", () => {
  it("keeps everything to the page's own origin but the service's connections and pictures", () => {
    expect(pagePolicy(buildProfiles.local).split("; ")).toEqual([
      "default-src 'self'",
      "connect-src 'self' http://127.0.0.1:8765 ws://127.0.0.1:8765",
      "img-src 'self' data: blob: https: http://127.0.0.1:8765",
      "style-src 'self' 'unsafe-inline'",
      "font-src 'self' data:",
      "media-src 'self' data: blob:",
      "form-action 'none'",
    ]);
  });
});

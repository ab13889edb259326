import { describe, expect, it } from "vitest";
import { connectSources } from "./connectPolicy";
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

import { describe, expect, it } from "vitest";
import { appConfig, buildAppConfig, deletionCodeChannel } from "./appConfig";
import { buildProfiles } from "./profiles";

describe("appConfig", () => {
  it.each([
    ["https://tembrio.app", "https://tembrio.app"],
    ["https://tembrio.app/", "https://tembrio.app"],
    ["https://tembrio.app///", "https://tembrio.app"],
    ["https://tembrio.app/path//", "https://tembrio.app/path"],
  ])("site address %s is used as %s", (siteUrl, expected) => {
    const config = buildAppConfig({ ...buildProfiles.release, siteUrl });
    expect(config.siteUrl).toBe(expected);
  });

  it("builds the stand-in profile outside release builds", () => {
    expect(appConfig).toEqual({
      apiUrl: "http://127.0.0.1:8765",
      appName: "Tembrio",
      siteUrl: "http://127.0.0.1:8765",
      reverb: {
        host: "127.0.0.1",
        key: expect.stringMatching(/^[A-Za-z0-9]{20}$/),
        port: 8765,
        scheme: "http",
      },
    });
    expect(deletionCodeChannel).toBe("email");
  });

  it("release profile speaks TLS to https hosts", () => {
    const config = buildAppConfig(buildProfiles.release);
    expect(config.apiUrl).toMatch(/^https:\/\/[^/]+$/);
    expect(config.siteUrl).toMatch(/^https:\/\/[^/]+$/);
    expect(config.reverb).toMatchObject({
      port: 443,
      scheme: "https",
      key: expect.stringMatching(/^[A-Za-z0-9]{20}$/),
    });
  });
});

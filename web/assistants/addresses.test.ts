import { describe, expect, it } from "vitest";
import { mcpAddCommand, mcpServerUrl, privacyPolicyUrl } from "./addresses";

describe("the assistants' addresses", () => {
  it.each(["https://api.example.com", "https://api.example.com/", "https://api.example.com///"])(
    "puts exactly one slash before mcp after %s",
    (apiUrl) => {
      expect(mcpServerUrl(apiUrl)).toBe("https://api.example.com/mcp");
      expect(mcpAddCommand(mcpServerUrl(apiUrl))).toBe(
        "claude mcp add --transport http tembrio https://api.example.com/mcp",
      );
    },
  );

  it.each([
    ["https://site.example//", "https://site.example/privacidad#asistentes-ia"],
    ["", null],
  ])("points the privacy link of %j at %j", (siteUrl, url) => {
    expect(privacyPolicyUrl(siteUrl)).toBe(url);
  });
});

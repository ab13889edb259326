// What the assistants page tells the user to paste: the service's MCP address, the command that adds it
// to the command-line assistant, and where the privacy policy's section on assistants lives.

export const assistantClientTabs = ["claude", "chatgpt", "claudeCode", "other"] as const;
export type AssistantClientTab = (typeof assistantClientTabs)[number];

function withoutTrailingSlashes(url: string): string {
  return url.replace(/\/+$/, "");
}

/** The same for every user: the assistant's sign-in picks the account. */
export function mcpServerUrl(apiUrl: string): string {
  return `${withoutTrailingSlashes(apiUrl)}/mcp`;
}

export function mcpAddCommand(serverUrl: string): string {
  return `claude mcp add --transport http tembrio ${serverUrl}`;
}

/** null when the build has no public web site to point at. */
export function privacyPolicyUrl(siteUrl: string): string | null {
  const base = withoutTrailingSlashes(siteUrl);
  return base === "" ? null : `${base}/privacidad#asistentes-ia`;
}

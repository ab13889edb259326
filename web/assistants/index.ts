// The assistants area's rules door: the service's MCP address, the client tabs and the command-line
// client's command. Its page: "@/assistants/ui".
export {
  assistantClientTabs,
  mcpAddCommand,
  mcpServerUrl,
  privacyPolicyUrl,
  type AssistantClientTab,
} from "./addresses";

// The calendar blocking area's rules door: the rule requests and records. The rule list, the rule form
// and the settings page's entry: "@/blocks/ui".
export * from "./api";

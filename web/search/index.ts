// The search area's rules door: the search and shared-event requests and the search rules. The box
// other pages show, "/search" and "/e/:token": "@/search/ui".
export * from "./api";
export { searchMinLength, searchQueryOf, searchSettleMs } from "./rules";

// The home area's pages and components; its models, rules and requests are behind "@/home".
export { HomePage, ConnectedAccountsButton, HomeEmptyState, HomeSkeleton } from "./HomePage";
export { HomeInsights } from "./HomeInsights";
export { BreakSuggestionCard } from "./BreakSuggestionCard";

// The home area's door: the page at "/" with the day's insights and the break suggestion.
export { HomePage, ConnectedAccountsButton, HomeEmptyState, HomeSkeleton } from "./HomePage";
export { HomeInsights } from "./HomeInsights";
export { BreakSuggestionCard } from "./BreakSuggestionCard";
export {
  backToBackGapMinutes,
  breakMinutes,
  findBackToBackRun,
  findBreakSlot,
  greetingName,
  nextEventDayLabel,
  nextEventStartsIn,
  weekBarPercent,
} from "./rules";

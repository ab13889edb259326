// The review area's rules door: duplicate and conflict rules and their service requests. The page
// ("/review"), its rows and actions, and the home page's summary: "@/review/ui".
export * from "./api";
export { canDeclineFromReview, nextSevenDaysRange, orderedPair, reviewDays } from "./rules";

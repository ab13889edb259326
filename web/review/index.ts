// The review area's door: duplicate and conflict review ("/review"), the home page's summary of it, and
// their service requests.
export * from "./api";
export { ReviewPage } from "./ReviewPage";
export { ReviewEventRow, type ReviewEventRowProps } from "./ReviewEventRow";
export { ReviewSummaryCard } from "./ReviewSummaryCard";
export { canDeclineFromReview, nextSevenDaysRange, orderedPair, reviewDays } from "./rules";
export { useReviewActions, type ReviewActions } from "./useReviewActions";

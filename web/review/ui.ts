// The review area's pages and components; its models, rules and requests are behind "@/review".
export { ReviewPage } from "./ReviewPage";
export { ReviewEventRow, type ReviewEventRowProps } from "./ReviewEventRow";
export { ReviewSummaryCard } from "./ReviewSummaryCard";
export { useReviewActions, type ReviewActions } from "./useReviewActions";

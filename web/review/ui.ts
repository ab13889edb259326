// The review area's pages and components; its models, rules and requests are behind "@/review".
import { lazyPage } from "@/core/ui";
export { ReviewEventRow, type ReviewEventRowProps } from "./ReviewEventRow";
export { ReviewSummaryCard } from "./ReviewSummaryCard";
export { useReviewActions, type ReviewActions } from "./useReviewActions";

// Route pages load when first shown.
export const ReviewPage = lazyPage(() => import("./ReviewPage"), "ReviewPage");

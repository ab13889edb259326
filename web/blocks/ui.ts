// The blocks area's pages and components; its models, rules and requests are behind "@/blocks".
import { lazyPage } from "@/core/ui";
export { CalendarBlocksEntry } from "./CalendarBlocksEntry";

// Route pages load when first shown.
export const CalendarBlocksPage = lazyPage(() => import("./CalendarBlocksPage"), "CalendarBlocksPage");
export const CalendarBlockRulePage = lazyPage(
  () => import("./CalendarBlockRulePage"),
  "CalendarBlockRulePage",
);

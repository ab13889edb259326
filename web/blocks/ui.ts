// The blocks area's pages and components; its models, rules and requests are behind "@/blocks".
export { CalendarBlocksPage } from "./CalendarBlocksPage";
export { CalendarBlockRulePage } from "./CalendarBlockRulePage";
export { CalendarBlocksEntry } from "./CalendarBlocksEntry";

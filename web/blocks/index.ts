// The calendar blocking area's door: the rule list, the rule form and the settings page's entry.
export { CalendarBlocksPage } from "./CalendarBlocksPage";
export { CalendarBlockRulePage } from "./CalendarBlockRulePage";
export { CalendarBlocksEntry } from "./CalendarBlocksEntry";

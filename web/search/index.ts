// The search area's door: finding events across every account ("/search" and the box other pages show),
// and the events other users share by link ("/e/:token"), with their service requests.
export * from "./api";
export { EventSearch, type EventSearchProps } from "./EventSearch";
export { SearchResultRow, type SearchResultRowProps } from "./SearchResultRow";
export { SearchPage } from "./SearchPage";
export { SharedEventPage, SharedEventRoute } from "./SharedEventPage";
export { searchMinLength, searchQueryOf, searchSettleMs } from "./rules";

// The search area's pages and components; its models, rules and requests are behind "@/search".
export { EventSearch, type EventSearchProps } from "./EventSearch";
export { SearchResultRow, type SearchResultRowProps } from "./SearchResultRow";
export { SearchPage } from "./SearchPage";
export { SharedEventPage, SharedEventRoute } from "./SharedEventPage";

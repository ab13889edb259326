// The search area's pages and components; its models, rules and requests are behind "@/search".
import { lazyPage } from "@/core/ui";
export { EventSearch, type EventSearchProps } from "./EventSearch";
export { SearchResultRow, type SearchResultRowProps } from "./SearchResultRow";

// Route pages load when first shown.
export const SearchPage = lazyPage(() => import("./SearchPage"), "SearchPage");
export const SharedEventRoute = lazyPage(() => import("./SharedEventPage"), "SharedEventRoute");

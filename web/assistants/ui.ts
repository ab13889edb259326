// The assistants area's pages and components; its models, rules and requests are behind "@/assistants".
import { lazyPage } from "@/core/ui";
export { CopyValueRow } from "./CopyValueRow";

// Route pages load when first shown.
export const AssistantsPage = lazyPage(() => import("./AssistantsPage"), "AssistantsPage");

// The assistants area's pages and components; its models, rules and requests are behind "@/assistants".
export { AssistantsPage } from "./AssistantsPage";
export { CopyValueRow } from "./CopyValueRow";

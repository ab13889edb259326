// The assistants area's door: the page that connects AI assistants to the user's calendars.
export { AssistantsPage } from "./AssistantsPage";
export { CopyValueRow } from "./CopyValueRow";

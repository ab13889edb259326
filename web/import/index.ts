// The import area's door: event drafts, the shared title and meeting-link rules, the calendar-file reader,
// the readers of e-mail messages, loose text and date phrases, the links and files handed to the program,
// drops on widgets and copied text.

export { cleanDraftTitle, draftTitleLimit, type EventDraft } from "./draft";
export { findMeetingLink } from "./meetingLink";
export { parseIcs, parseIcsFile, veventToDraft, type IcsFile } from "./parseIcs";
export { readContentLine, unescapeIcsText, type IcsContentLine } from "./icsText";
export {
  parseIcsDateTime,
  parseIcsDuration,
  zonedWallToInstant,
  type IcsDateTime,
  type WallClock,
} from "./icsTime";
export { foldPhrase, monthNumbers, parseDatePhrase, resolveDate, weekdayNumbers } from "./datePhrase";
export { parseTimePhrase, type TimeOfDay, type TimePhrase } from "./timePhrase";
export { parseWhen, type When } from "./parseWhen";
export { textToDraft } from "./textToDraft";
export { htmlToText } from "./htmlToText";
export { emailFileToDrafts, emailToDrafts, importSizeLimit, type MessageFileReading } from "./emailToDrafts";
export { draftToFormState, type NewEventFormState } from "./draftFormState";
export { createBufferedChannel, type BufferedChannel } from "./bufferedChannel";
export { parseToolLink, type ToolLink } from "./links/toolLink";
export { classifyDeepLink, type DeepLinkTarget } from "./links/classifyDeepLink";
export { deliverDeepLinks, startDeepLinks, subscribeDeepLinks } from "./links/deepLinks";
export { toolLinkChannel } from "./links/toolLinkChannel";
export { readOpenedFile, subscribeOpenedFiles, type OpenedFile } from "./host/openedFiles";
export { draftFormState, useOpenEventForm, type OpenEventForm } from "./host/useOpenEventForm";
export { clipboardDraft, createRepeatFilter, fnv1aHex } from "./clipboard/clipboardDraft";
export { useClipboardSuggestions } from "./clipboard/useClipboardSuggestions";
export { draftsFromDataTransfer, importKind, type ImportKind } from "./drop/dropDrafts";
export { useWidgetDropTarget, type WidgetDropTarget } from "./drop/useWidgetDropTarget";
export { openDraftInMain } from "./drop/openDraftInMain";

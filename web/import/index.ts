// The import area's door: event drafts, the shared title and meeting-link rules, the calendar-file reader, and
// the readers of e-mail messages, loose text and date phrases.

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

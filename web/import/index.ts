// The import area's door: event drafts, the shared title and meeting-link rules, and the calendar-file reader.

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

// The calendar area's rules door: its service requests, event records and rules, the reminder model, the
// guest notice rules, the grid's overlap rules and the event links. Pages, fields and dialogs: "@/calendar/ui".
export * from "./api";
export * from "./model/records";
export { allDayDate, allDayEndDate, eventWallClockRange, localDateText } from "./model/allDay";
export { buildEventPayload, updatePayloadOf, type EventFormValues } from "./model/payload";
export {
  completeGuestText,
  guestEmailPattern,
  lastGuestToken,
  parseGuestEmails,
  type ParsedGuests,
} from "./model/guests";
export {
  clampRecurrenceCount,
  clampRecurrenceInterval,
  recurrenceCountRange,
  recurrenceFromPreset,
  recurrenceIntervalRange,
  recurrencePresets,
  toggleRecurrenceDay,
  weekdayCodeOf,
  weekdayCodes,
  type RecurrencePreset,
} from "./model/recurrence";
export { isReadOnlyProvider, writableAccounts, type AccountWriteState } from "./model/providers";
export * from "./reminders/constants";
export * from "./reminders/model";
export * from "./reminders/labels";
export * from "./notice/rules";
export { eventChangeNotice, type NoticeAction, type NoticeRequest } from "./notice/eventChangeNotice";
export {
  changeDate,
  changeStartTime,
  dateInputText,
  defaultEventTimes,
  timeInputText,
  type FormTimes,
} from "./eventForm/times";
export { eventTimeLine, normalizeRsvpComment } from "./eventDetail/rules";
export {
  calendarModes,
  calendarViewMap,
  nextFullHourOn,
  toCalendarGridEvents,
  type CalendarGridEvent,
  type GridView,
} from "./grid/gridEvents";
export { findConflictingEventIds, isCrossAccountDuplicate, normalizeEventTitle } from "./grid/overlaps";
export { isWebAddress, openEventLink } from "./links/webAddress";

// The calendar area's door: its service requests, event records and rules, the reminder model and field,
// the guest notice, the calendars page with its overlap rules, delete confirmation and sync.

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
export { ReminderSelector, type ReminderSelectorProps } from "./reminders/ReminderSelector";
export { CustomReminderEditor, type CustomReminderEditorProps } from "./reminders/CustomReminderEditor";

export * from "./notice/rules";
export { eventChangeNotice, type NoticeAction, type NoticeRequest } from "./notice/eventChangeNotice";
export { GuestNoticeEditor, type GuestNoticeEditorProps } from "./notice/GuestNoticeEditor";
export {
  EventChangeNoticeDialog,
  type EventChangeNoticeDialogProps,
  type EventDetailsHook,
} from "./notice/EventChangeNoticeDialog";

export { EventFormPage } from "./eventForm/EventFormPage";
export {
  changeDate,
  changeStartTime,
  dateInputText,
  defaultEventTimes,
  timeInputText,
  type FormTimes,
} from "./eventForm/times";
export { GuestsField, type GuestsFieldProps } from "./eventForm/GuestsField";
export { AccountChoice, AccountDot, type AccountChoiceProps } from "./eventForm/AccountChoice";
export { EventDetailPage, EventDetailRoute } from "./eventDetail/EventDetailPage";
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
export { isWebAddress, openEventLink, useOpenEventLink } from "./links/openEventLink";
export { CalendarsPage } from "./calendars/CalendarsPage";
export { CopyAvailabilityButton, type CopyAvailabilityButtonProps } from "./calendars/CopyAvailabilityButton";
export {
  EventContextMenu,
  type ContextMenuTarget,
  type EventContextMenuProps,
} from "./calendars/EventContextMenu";
export { useConfirmEventDelete, type ConfirmEventDelete } from "./calendars/useConfirmEventDelete";
export { useSyncAllAccounts, type SyncAllAccounts } from "./calendars/useSyncAllAccounts";
export { askScope, type ScopeQuestion } from "./scope/askScope";

// The calendar area's pages and components; its models, rules and requests are behind "@/calendar".
export { ReminderSelector, type ReminderSelectorProps } from "./reminders/ReminderSelector";
export { CustomReminderEditor, type CustomReminderEditorProps } from "./reminders/CustomReminderEditor";
export { GuestNoticeEditor, type GuestNoticeEditorProps } from "./notice/GuestNoticeEditor";
export {
  EventChangeNoticeDialog,
  type EventChangeNoticeDialogProps,
  type EventDetailsHook,
} from "./notice/EventChangeNoticeDialog";
export { EventFormPage } from "./eventForm/EventFormPage";
export { GuestsField, type GuestsFieldProps } from "./eventForm/GuestsField";
export { AccountChoice, AccountDot, type AccountChoiceProps } from "./eventForm/AccountChoice";
export { EventDetailPage, EventDetailRoute } from "./eventDetail/EventDetailPage";
export { CalendarsPage } from "./calendars/CalendarsPage";
export { CopyAvailabilityButton, type CopyAvailabilityButtonProps } from "./calendars/CopyAvailabilityButton";
export {
  EventContextMenu,
  type ContextMenuTarget,
  type EventContextMenuProps,
} from "./calendars/EventContextMenu";

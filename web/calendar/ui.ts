// The calendar area's pages and components; its models, rules and requests are behind "@/calendar".
import { lazyPage } from "@/core/ui";
export { ReminderSelector, type ReminderSelectorProps } from "./reminders/ReminderSelector";
export { CustomReminderEditor, type CustomReminderEditorProps } from "./reminders/CustomReminderEditor";
export { GuestNoticeEditor, type GuestNoticeEditorProps } from "./notice/GuestNoticeEditor";
export {
  EventChangeNoticeDialog,
  type EventChangeNoticeDialogProps,
  type EventDetailsHook,
} from "./notice/EventChangeNoticeDialog";
export { GuestsField, type GuestsFieldProps } from "./eventForm/GuestsField";
export { AccountChoice, AccountDot, type AccountChoiceProps } from "./eventForm/AccountChoice";
export { CalendarsPage } from "./calendars/CalendarsPage";
export { CopyAvailabilityButton, type CopyAvailabilityButtonProps } from "./calendars/CopyAvailabilityButton";
export {
  EventContextMenu,
  type ContextMenuTarget,
  type EventContextMenuProps,
} from "./calendars/EventContextMenu";
export { useOpenEventLink } from "./links/openEventLink";
export { useConfirmEventDelete, type ConfirmEventDelete } from "./calendars/useConfirmEventDelete";
export { useSyncAllAccounts, type SyncAllAccounts } from "./calendars/useSyncAllAccounts";
export { askScope, type ScopeQuestion } from "./scope/askScope";

// Route pages load when first shown.
export const EventFormPage = lazyPage(() => import("./eventForm/EventFormPage"), "EventFormPage");
export const EventDetailRoute = lazyPage(() => import("./eventDetail/EventDetailPage"), "EventDetailRoute");

// What the notification controls send and show: the reminder chips, the five switches with the values
// shown while the service leaves a field out, and the webhook address check.
import { normalizeReminderMinutes, toggleDefaultReminder, type NotificationSettingsChange } from "@/calendar";
import type { SessionUserNotifications } from "@/core/session";

export type SwitchField = "briefing_push" | "briefing_email" | "evening_push" | "change_push" | "travel_push";

export interface NotificationSwitch {
  field: SwitchField;
  title: string;
  /** A catalogue key, or "email" for the user's own address. */
  status: string;
  /** Shown while the service's record lacks the field. */
  whenAbsent: boolean;
}

export const notificationSwitches: readonly NotificationSwitch[] = [
  {
    field: "briefing_push",
    title: "notifications.briefingPush",
    status: "notifications.briefingHint",
    whenAbsent: false,
  },
  { field: "briefing_email", title: "notifications.briefingEmail", status: "email", whenAbsent: false },
  {
    field: "evening_push",
    title: "notifications.eveningPush",
    status: "notifications.eveningHint",
    whenAbsent: false,
  },
  {
    field: "change_push",
    title: "notifications.changePush",
    status: "notifications.changeHint",
    whenAbsent: true,
  },
  {
    field: "travel_push",
    title: "notifications.travelPush",
    status: "notifications.travelHint",
    whenAbsent: true,
  },
];

export function switchValue(
  notifications: Partial<SessionUserNotifications>,
  entry: NotificationSwitch,
): boolean {
  const value = notifications[entry.field];
  return typeof value === "boolean" ? value : entry.whenAbsent;
}

/** A chip of the default reminders: "off" (no reminders) or one lead time. */
export type ReminderChip = "off" | number;

export function isChipSelected(list: unknown, chip: ReminderChip): boolean {
  const current = normalizeReminderMinutes(list);
  return chip === "off" ? current.length === 0 : current.includes(chip);
}

/** What pressing a chip sends, or null when it changes nothing. */
export function reminderChipChange(list: unknown, chip: ReminderChip): NotificationSettingsChange | null {
  if (chip !== "off") return { reminder_minutes: toggleDefaultReminder(list, chip) };
  return normalizeReminderMinutes(list).length > 0 ? { reminder_minutes: [] } : null;
}

const webhookPattern = /^https:\/\/\S+$/;

/** The trimmed address to send, or null when it is not an https address without blanks. */
export function webhookAddress(text: string): string | null {
  const value = text.trim();
  return webhookPattern.test(value) ? value : null;
}

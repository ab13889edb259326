import { Separator, Switch, ToggleButton } from "@heroui/react";
import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import {
  defaultReminderPresets,
  defaultRemindersSummary,
  reminderLeadLabel,
  useUpdateNotificationSettingsMutation,
  type NotificationSettingsChange,
} from "@/calendar";
import { useApiErrorToaster } from "@/core/api";
import { selectUser, useAppSelector } from "@/core/store";
import { SettingsRow, SettingsSection } from "@/settings/SettingsSection";
import { CalendarFeedEditor } from "./CalendarFeedEditor";
import { HomeAssistantWebhookEditor } from "./HomeAssistantWebhookEditor";
import {
  isChipSelected,
  notificationSwitches,
  reminderChipChange,
  switchValue,
  type ReminderChip,
} from "./rules";

const chips: readonly ReminderChip[] = ["off", ...defaultReminderPresets];

/**
 * The service-side notification settings. Each control sends only its own field; the request shows the
 * change at once and puts the user back as it was when the service refuses it.
 */
export function NotificationSettingsSection() {
  const { t } = useTranslation();
  const user = useAppSelector(selectUser);
  const [update] = useUpdateNotificationSettingsMutation();
  const showError = useApiErrorToaster();
  const send = useCallback(
    (change: NotificationSettingsChange) => void update(change).unwrap().catch(showError),
    [showError, update],
  );
  if (!user) return null;
  const notifications = user.notifications ?? {};
  const reminders = notifications.reminder_minutes;

  const press = (chip: ReminderChip) => {
    const change = reminderChipChange(reminders, chip);
    if (change) send(change);
  };

  return (
    <SettingsSection title={t("notifications.title")}>
      <SettingsRow title={t("notifications.reminder")} status={defaultRemindersSummary(reminders, t)} />
      <fieldset className="flex flex-wrap gap-2 px-4 pb-3">
        <legend className="sr-only">{t("notifications.reminder")}</legend>
        {chips.map((chip) => (
          <ToggleButton
            key={chip}
            size="sm"
            className="rounded-full"
            isSelected={isChipSelected(reminders, chip)}
            onChange={() => press(chip)}
          >
            {chip === "off" ? t("notifications.reminderOff") : reminderLeadLabel(chip, t)}
          </ToggleButton>
        ))}
      </fieldset>
      {notificationSwitches.map((entry) => (
        <div key={entry.field}>
          <Separator />
          <Switch
            className="w-full px-4 py-3"
            isSelected={switchValue(notifications, entry)}
            onChange={(value) => send({ [entry.field]: value })}
          >
            <Switch.Content className="flex w-full min-w-0 items-center gap-3">
              <span className="flex min-w-0 flex-1 flex-col">
                <span className="font-medium">{t(entry.title)}</span>
                <span className="text-sm text-muted">
                  {entry.status === "email" ? user.email : t(entry.status)}
                </span>
              </span>
              <Switch.Control>
                <Switch.Thumb />
              </Switch.Control>
            </Switch.Content>
          </Switch>
        </div>
      ))}
      <Separator />
      <HomeAssistantWebhookEditor connected={notifications.home_assistant ?? false} />
      <Separator />
      <CalendarFeedEditor />
    </SettingsSection>
  );
}

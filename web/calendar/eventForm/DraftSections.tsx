// The event form's parts, each drawn from the one draft and changing it.
import { Card, Input, Label, Switch, TextField } from "@heroui/react";
import { useTranslation } from "react-i18next";
import type { Provider } from "@/core/api";
import { startOfDay } from "@/core/time/zone";
import type { CalendarEvent } from "@/calendar/model/records";
import { GuestNoticeEditor } from "@/calendar/notice/GuestNoticeEditor";
import { ReminderSelector } from "@/calendar/reminders/ReminderSelector";
import type { DraftChange, EventDraft } from "./draft";
import { GuestsField } from "./GuestsField";
import { RecurrenceEditor } from "./RecurrenceEditor";
import {
  changeDate,
  changeEndTime,
  changeStartTime,
  dateInputText,
  timeInputStepSeconds,
  timeInputText,
  type FormTimes,
} from "./times";

export interface DraftSectionProps {
  draft: EventDraft;
  change: DraftChange;
}

/** All day or not, the date and, for a timed event, its start and end. */
export function TimesSection({ draft, change }: DraftSectionProps) {
  const { t } = useTranslation();
  const { times, allDay } = draft;
  const applyTimes = (next: FormTimes | null) => next && change({ times: next });
  return (
    <Card>
      <Card.Content className="flex flex-col gap-3">
        <Switch
          isSelected={allDay}
          // All-day and timed events take different reminder values: back to the defaults.
          onChange={(on) => change({ allDay: on, reminders: null })}
        >
          <Switch.Content>
            <Switch.Control>
              <Switch.Thumb />
            </Switch.Control>
            <Label>{t("events.allDay")}</Label>
          </Switch.Content>
        </Switch>
        <div className="flex flex-wrap gap-3">
          <TextField
            className="w-44"
            type="date"
            value={dateInputText(times.start)}
            onChange={(text) => applyTimes(changeDate(times, text))}
          >
            <Label>{t("events.date")}</Label>
            <Input />
          </TextField>
          {!allDay && (
            <>
              <TextField
                className="w-32"
                type="time"
                value={timeInputText(times.start)}
                onChange={(text) => applyTimes(changeStartTime(times, text))}
              >
                <Label>{t("events.starts")}</Label>
                <Input step={timeInputStepSeconds} />
              </TextField>
              <TextField
                className="w-32"
                type="time"
                value={timeInputText(times.end)}
                onChange={(text) => applyTimes(changeEndTime(times, text))}
              >
                <Label>{t("events.ends")}</Label>
                <Input step={timeInputStepSeconds} />
              </TextField>
            </>
          )}
        </div>
      </Card.Content>
    </Card>
  );
}

/** The event's reminders, or the defaults of the settings. */
export function RemindersSection({ draft, change }: DraftSectionProps) {
  return (
    <ReminderSelector
      allDay={draft.allDay}
      start={draft.allDay ? startOfDay(draft.times.start) : draft.times.start}
      value={draft.reminders}
      onChange={(reminders) => change({ reminders })}
    />
  );
}

/** The guests' addresses; closed until an edited event's own guests have joined the field. */
export function GuestsSection({ draft, change }: DraftSectionProps) {
  const { t } = useTranslation();
  return (
    <GuestsField
      label={t("events.guests")}
      placeholder={t("events.guestsPlaceholder")}
      text={draft.guestsText}
      onChange={(guestsText) => change({ guestsText })}
      invalidMessage={(emails) => t("events.invalidGuests", { emails })}
      isDisabled={!draft.guestsLoaded}
    />
  );
}

/** A new event's repetition; an edited series only says that it repeats. */
export function RecurrenceSection({
  draft,
  change,
  edited,
}: DraftSectionProps & { edited: CalendarEvent | undefined }) {
  const { t } = useTranslation();
  if (!edited)
    return <RecurrenceEditor start={draft.times.start} onChange={(recurrence) => change({ recurrence })} />;
  return edited.recurring ? <p className="text-sm text-muted">{t("events.repeat.repeats")}</p> : null;
}

/** Whether, and with which message, the guests hear of the change. */
export function NoticeSection({ draft, change, provider }: DraftSectionProps & { provider: Provider }) {
  return (
    <GuestNoticeEditor
      notify={draft.notify}
      message={draft.message}
      onNotifyChange={(notify) => change({ notify })}
      onMessageChange={(message) => change({ message })}
      provider={provider}
    />
  );
}

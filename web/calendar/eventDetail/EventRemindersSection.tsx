import { Button, Modal, Spinner } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useSetEventRemindersMutation } from "@/calendar/api";
import { selectUser, useAppSelector } from "@/core/store";
import { useToast } from "@/core/toast";
import type { CalendarEvent } from "@/calendar/model/records";
import { remindersSummary } from "@/calendar/reminders/labels";
import { eventReminderMinutes, reminderAnchor } from "@/calendar/reminders/model";
import { ReminderSelector } from "@/calendar/reminders/ReminderSelector";
import { askScope } from "@/calendar/scope/askScope";

type Draft = { list: number[] | null } | null;

/** The event's reminders in this app, and the dialog that changes them. */
export function EventRemindersSection({ event }: { event: CalendarEvent }) {
  const { t } = useTranslation();
  const toast = useToast();
  const userDefaults = useAppSelector(selectUser)?.notifications?.reminder_minutes;
  const [saved, setSaved] = useState<number[] | null>(event.reminder_minutes ?? null);
  const [draft, setDraft] = useState<Draft>(null);
  const [setEventReminders, { isLoading }] = useSetEventRemindersMutation();

  const anchor = reminderAnchor(event);
  const shown = eventReminderMinutes({ all_day: event.all_day, reminder_minutes: saved }, userDefaults);
  const summary = shown.length === 0 ? t("events.reminders.none") : remindersSummary(anchor, shown, t);

  const send = async (list: number[] | null, series: boolean) => {
    try {
      const answer = await setEventReminders({ id: event.id, reminder_minutes: list, series }).unwrap();
      setSaved(answer.reminder_minutes ?? null);
      setDraft(null);
      toast.show({ label: t("events.reminders.saved"), variant: "success" });
    } catch {
      toast.show({ label: t("events.reminders.failed"), variant: "danger" });
    }
  };

  const save = () => {
    if (!draft) return;
    if (event.recurring) {
      askScope(t, {
        title: t("events.scopeTitle"),
        message: t("events.scopeEditMessage"),
        onChoose: (scope) => void send(draft.list, scope === "series"),
      });
      return;
    }
    void send(draft.list, false);
  };

  return (
    <div className="flex items-start justify-between gap-3">
      <div className="flex flex-col">
        <span className="text-sm font-medium">{t("events.reminders.label")}</span>
        <span className="text-sm text-muted">{summary}</span>
      </div>
      <Button size="sm" variant="secondary" onPress={() => setDraft({ list: saved })}>
        {t("events.reminders.change")}
      </Button>
      <Modal.Backdrop isOpen={draft !== null} onOpenChange={(open) => !open && setDraft(null)}>
        <Modal.Container>
          <Modal.Dialog>
            {draft && (
              <>
                <Modal.Header>
                  <Modal.Heading>{t("events.reminders.title")}</Modal.Heading>
                </Modal.Header>
                <Modal.Body className="flex flex-col gap-3">
                  <ReminderSelector
                    allDay={event.all_day}
                    start={anchor.start}
                    value={draft.list}
                    onChange={(list) => setDraft({ list })}
                  />
                  <p className="text-xs text-muted">{t("events.reminders.hint")}</p>
                </Modal.Body>
                <Modal.Footer>
                  <Button variant="tertiary" onPress={() => setDraft(null)}>
                    {t("events.reminders.cancel")}
                  </Button>
                  <Button isDisabled={isLoading} onPress={save}>
                    {isLoading && <Spinner size="sm" color="current" />}
                    {t("events.reminders.save")}
                  </Button>
                </Modal.Footer>
              </>
            )}
          </Modal.Dialog>
        </Modal.Container>
      </Modal.Backdrop>
    </div>
  );
}

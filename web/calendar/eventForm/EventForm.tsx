import { Button, Card, Input, Label, Spinner, Switch, TextField } from "@heroui/react";
import { useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useApiErrorToaster } from "@/core/api";
import { useCalendarAccountsQuery, type CalendarAccount } from "@/accounts";
import { useCreateEventMutation, useEventDetailsQuery, useUpdateEventMutation } from "@/calendar/api";
import { PageContainer, PageHeader } from "@/core/ui";
import { routePaths, routeTo } from "@/core/shell/routes";
import { activeTimeZone, startOfDay } from "@/core/time/zone";
import { useToast } from "@/core/toast";
import { writableAccounts } from "@/calendar/model/providers";
import type { CalendarEvent, EventFormState, EventScope, Recurrence } from "@/calendar/model/records";
import { GuestNoticeEditor } from "@/calendar/notice/GuestNoticeEditor";
import { buildGuestNotice, hasGuestsToNotify } from "@/calendar/notice/rules";
import { ReminderSelector } from "@/calendar/reminders/ReminderSelector";
import { askScope } from "@/calendar/scope/askScope";
import { AccountChoice, AccountDot } from "./AccountChoice";
import { GuestsField } from "./GuestsField";
import { OverlapWarning } from "./OverlapWarning";
import { RecurrenceEditor } from "./RecurrenceEditor";
import {
  canSaveEvent,
  createEventBody,
  guestTextWithAttendees,
  meetingSwitchShown,
  readGuestField,
  remindersText,
  updateEventArg,
} from "./save";
import {
  changeDate,
  changeEndTime,
  changeStartTime,
  dateInputText,
  initialFormTimes,
  timeInputStepSeconds,
  timeInputText,
  type FormTimes,
} from "./times";
import { TravelTimeSelector } from "./TravelTimeSelector";

/** Creates an event, or edits the one in the route state. */
export function EventForm({ state }: { state: EventFormState }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const edited: CalendarEvent | undefined = state.event;
  const isEdit = edited !== undefined;

  const accounts = useCalendarAccountsQuery();
  const details = useEventDetailsQuery(edited?.id ?? 0, {
    skip: !edited || edited.account.provider === "device",
  });
  const [createEvent, creating] = useCreateEventMutation();
  const [updateEvent, updating] = useUpdateEventMutation();
  const busy = creating.isLoading || updating.isLoading;

  const [title, setTitle] = useState(edited?.title ?? (state.event ? "" : (state.title ?? "")));
  const [chosenAccount, setChosenAccount] = useState<number | null>(null);
  const [allDay, setAllDay] = useState(edited?.all_day ?? (state.event ? false : (state.allDay ?? false)));
  const [times, setTimes] = useState<FormTimes>(() => initialFormTimes(state));
  const [location, setLocation] = useState(edited?.location ?? (state.event ? "" : (state.location ?? "")));
  const [travel, setTravel] = useState<number | null>(edited?.travel_minutes ?? null);
  const [reminders, setReminders] = useState<number[] | null>(edited?.reminder_minutes ?? null);
  const [initialReminders] = useState(() => remindersText(edited?.reminder_minutes));
  const [guestsText, setGuestsText] = useState("");
  const [meeting, setMeeting] = useState(
    edited ? edited.meeting_url !== null : state.event ? true : (state.withMeeting ?? true),
  );
  const [notify, setNotify] = useState(true);
  const [message, setMessage] = useState("");
  const [recurrence, setRecurrence] = useState<Recurrence | null>(null);

  // The event's guests join the field once, when its details first arrive; typing waits for them.
  const [guestsLoaded, setGuestsLoaded] = useState(!isEdit);
  if (!guestsLoaded && details.data) {
    setGuestsLoaded(true);
    setGuestsText((typed) =>
      guestTextWithAttendees(
        details.data!.attendees.map((a) => a.email),
        typed,
      ),
    );
  }

  const writable = writableAccounts(accounts.data ?? []);
  const account: Pick<CalendarAccount, "id" | "provider" | "email" | "color"> | undefined = edited
    ? accounts.data?.find((a) => a.id === edited.account.id)
      ? edited.account
      : undefined
    : (writable.find((a) => a.id === chosenAccount) ?? writable[0]);
  const provider = edited?.account.provider ?? account?.provider;
  const mayEdit = !isEdit || details.data?.can_edit === true;
  const hasMeeting = details.data?.has_meeting === true;
  const meetingOn = hasMeeting || meeting;
  const guests = readGuestField(guestsText);
  const noticeShown = isEdit && hasGuestsToNotify(details.data);

  const saveEnabled =
    !busy &&
    canSaveEvent({
      hasAccount: account !== undefined,
      mayEdit,
      title,
      invalidGuests: guests.invalid,
      allDay,
      start: times.start,
      end: times.end,
    });

  const values = () => ({
    accountId: account?.id ?? 0,
    allDay,
    attendees: guests.emails,
    start: times.start,
    end: times.end,
    location,
    timezone: activeTimeZone(),
    title,
    travelMinutes: travel,
    withMeeting: meetingOn,
  });

  const save = async (scope?: EventScope) => {
    if (!saveEnabled) return;
    try {
      if (edited) {
        if (edited.recurring && !scope) {
          askScope(t, {
            title: t("events.scopeTitle"),
            message: t("events.scopeEditMessage"),
            onChoose: (chosen) => void save(chosen),
          });
          return;
        }
        const updated = await updateEvent(
          updateEventArg({
            id: edited.id,
            values: values(),
            provider,
            reminders,
            initialReminders,
            notice: buildGuestNotice(hasGuestsToNotify(details.data), notify, message),
            ...(edited.recurring && scope ? { scope } : {}),
          }),
        ).unwrap();
        toast.show({ label: t("events.updated"), variant: "success" });
        void navigate(routeTo(routePaths.EventDetail, { id: updated.id }), {
          replace: true,
          state: { event: updated },
        });
      } else {
        await createEvent(createEventBody(values(), provider, reminders, recurrence)).unwrap();
        toast.show({ label: t("events.created"), variant: "success" });
        void navigate(-1);
      }
    } catch (error) {
      showApiError(error);
    }
  };

  const onSubmit = (e: FormEvent) => {
    e.preventDefault();
    void save();
  };

  const applyTimes = (next: FormTimes | null) => next && setTimes(next);

  if (!isEdit && accounts.data && writable.length === 0) {
    return (
      <PageContainer>
        <PageHeader title={t("events.newTitle")} back />
        <Card>
          <Card.Header>
            <Card.Title>{t("events.noAccountTitle")}</Card.Title>
            <Card.Description>{t("events.noAccountDescription")}</Card.Description>
          </Card.Header>
        </Card>
      </PageContainer>
    );
  }

  return (
    <PageContainer>
      <PageHeader title={t(isEdit ? "events.editTitle" : "events.newTitle")} back />
      <form className="flex flex-col gap-5" onSubmit={onSubmit} noValidate>
        {isEdit && details.data?.can_edit === false && (
          <Card className="border border-warning bg-warning-soft">
            <Card.Content>
              <p className="text-sm">{t("events.notOrganizer")}</p>
            </Card.Content>
          </Card>
        )}
        {isEdit && details.isLoading && (
          <div role="status" aria-label={t("common.loading")}>
            <Spinner size="sm" />
          </div>
        )}
        <TextField isRequired value={title} onChange={setTitle} autoFocus={!isEdit}>
          <Label>{t("events.title")}</Label>
          <Input placeholder={t("events.titlePlaceholder")} />
        </TextField>

        {edited ? (
          <div className="flex flex-col gap-1">
            <span className="text-sm font-medium">{t("events.account")}</span>
            <span className="flex items-center gap-2 text-sm">
              <AccountDot color={edited.account.color} />
              {edited.account.email}
            </span>
          </div>
        ) : (
          <AccountChoice
            label={t("events.account")}
            accounts={writable}
            chosenId={account?.id ?? null}
            onChoose={setChosenAccount}
          />
        )}

        <Card>
          <Card.Content className="flex flex-col gap-3">
            <Switch
              isSelected={allDay}
              onChange={(on) => {
                setAllDay(on);
                // All-day and timed events take different reminder values: back to the defaults.
                setReminders(null);
              }}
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

        <OverlapWarning times={times} allDay={allDay} eventId={edited?.id ?? null} />

        <TextField value={location} onChange={setLocation}>
          <Label>{t("events.location")}</Label>
          <Input />
        </TextField>

        {!allDay && <TravelTimeSelector value={travel} onChange={setTravel} />}

        <ReminderSelector
          allDay={allDay}
          start={allDay ? startOfDay(times.start) : times.start}
          value={reminders}
          onChange={setReminders}
        />

        <GuestsField
          label={t("events.guests")}
          placeholder={t("events.guestsPlaceholder")}
          text={guestsText}
          onChange={setGuestsText}
          invalidMessage={(emails) => t("events.invalidGuests", { emails })}
          isDisabled={!guestsLoaded}
        />

        {!isEdit && <RecurrenceEditor start={times.start} onChange={setRecurrence} />}
        {isEdit && edited.recurring && <p className="text-sm text-muted">{t("events.repeat.repeats")}</p>}

        {meetingSwitchShown(allDay, provider) && (
          <Switch isSelected={meetingOn} isDisabled={hasMeeting} onChange={setMeeting}>
            <Switch.Content>
              <Switch.Control>
                <Switch.Thumb />
              </Switch.Control>
              <Label>{t(provider === "microsoft" ? "events.addTeams" : "events.addMeet")}</Label>
            </Switch.Content>
          </Switch>
        )}

        {noticeShown && (
          <GuestNoticeEditor
            notify={notify}
            message={message}
            onNotifyChange={setNotify}
            onMessageChange={setMessage}
            provider={edited.account.provider}
          />
        )}

        <div className="flex gap-2">
          <Button type="submit" isDisabled={!saveEnabled} isPending={busy}>
            {busy && <Spinner size="sm" color="current" />}
            {t(isEdit ? "events.saveChanges" : "events.save")}
          </Button>
          <Button variant="ghost" onPress={() => void navigate(-1)}>
            {t("settings.cancel")}
          </Button>
        </div>
      </form>
    </PageContainer>
  );
}
